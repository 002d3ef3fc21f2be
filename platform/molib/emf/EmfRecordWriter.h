#pragma once
// The metafile as a sequence of records: counts them, keeps the drawing's bounds and the
// handle table's size, and frames them with the header and the end record when finished.

#include "molib/emf/EmfRecord.h"

#include <QByteArray>
#include <QRect>
#include <QSize>

#include <cstdint>

class QRectF;

namespace moLib::emf {

class EmfRecordWriter {
public:
    // size: the picture in device pixels; dpi: its resolution, which gives the frame in 0.01 mm.
    EmfRecordWriter(const QSize& size, int dpiX, int dpiY);

    void Add(EmfRecord record);
    // Extends the header's bounds by what a record draws, in device pixels (cut to the picture).
    void Cover(const QRectF& devicePixels);
    // Object handle index in use: the header's handle count covers it.
    void UseHandle(std::uint32_t index);

    [[nodiscard]] QSize PictureSize() const noexcept { return m_size; }
    // The whole file: header, the records added, end record.
    [[nodiscard]] QByteArray Finish() const;

private:
    [[nodiscard]] QByteArray Header(std::uint32_t totalBytes, std::uint32_t recordCount) const;

    QSize m_size;
    int m_dpiX;
    int m_dpiY;
    QByteArray m_records;
    std::uint32_t m_recordCount = 0;
    std::uint32_t m_handles = 1;  // index 0 is reserved for the metafile itself
    QRect m_bounds;
};

}  // namespace moLib::emf
