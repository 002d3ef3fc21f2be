/*
 * Views the bitmap's own pixel memory as an image, converts it to 24-bit and writes it through a
 * save file that takes the target's place on commit.
 */
#include "basekit/util/BitmapFile.h"

#include <QImage>
#include <QSaveFile>

#include "afx/core/FileKind.h"
#include "afx/gdi/CGdiObject.h"

int SaveBitmapToFile(HBITMAP hBitmap, const char* path)
{
    if (!hBitmap || !path || !*path)
        return 0;
    BITMAP info;
    // Without bmBits there is no pixel memory to view, and other depths would not match the image
    // format below.
    if (GetObject(hBitmap, sizeof(info), &info) != static_cast<int>(sizeof(info)) || !info.bmBits ||
        info.bmBitsPixel != 32)
        return 0;
    // The pixels are 32-bit premultiplied, top-down, bmWidthBytes per row.
    const QImage pixels(static_cast<const uchar*>(info.bmBits), info.bmWidth, info.bmHeight, info.bmWidthBytes,
                        QImage::Format_ARGB32_Premultiplied);
    if (!afx::OutputTargetProblem(path).empty())
        return 0;
    QSaveFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::WriteOnly))
        return 0;
    // Returning before commit leaves an existing target as it was.
    if (!pixels.convertToFormat(QImage::Format_RGB888).save(&file, "BMP"))
        return 0;
    return file.commit() ? 1 : 0;
}
