#pragma once
// Internal: clipboard formats in and out of QMimeData (see ClipboardFormats.h).

#include <QImage>
#include <QString>

#include "afx/transfer/ClipboardFormats.h"

class QMimeData;

namespace afx {

// The MIME type of a private format (empty for the standard text and image formats
// and for unknown ids).
QString PrivateMimeType(UINT format);

bool HasFormat(const QMimeData& data, UINT format);
// Stores a memory block (or, for CF_BITMAP, a bitmap handle) under a format; the
// handle itself is not taken.
bool PutFormat(QMimeData& data, UINT format, HANDLE handle);
// A new memory block with the data of a format (CF_DIB: a packed DIB); null when absent.
// CF_BITMAP is not a memory block: use ImageOf.
HGLOBAL GetFormatBlock(const QMimeData& data, UINT format);
QImage ImageOf(const QMimeData& data);

// Packed DIBs (BITMAPINFOHEADER and bottom-up rows, 32 bits) to and from images.
QByteArray PackedDib(const QImage& image);
QImage ImageFromPackedDib(const QByteArray& dib);

// Memory blocks to and from bytes.
HGLOBAL BlockOf(const QByteArray& bytes);
QByteArray BytesOf(HGLOBAL block);

}  // namespace afx
