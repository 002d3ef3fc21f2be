#include "molib/emf/EmfRecordWriter.h"

#include "molib/emf/EmfConstants.h"

#include <QRectF>

#include <algorithm>
#include <cmath>

namespace moLib::emf {
namespace {

constexpr std::uint32_t kHeaderSize = 108;  // with both extensions (pixel format, micrometres)
constexpr std::uint32_t kEofSize = 20;

// Pixels at dpi in 0.01 mm.
std::int32_t Frame(int pixels, int dpi)
{
    return static_cast<std::int32_t>(std::lround(pixels * 2540.0 / dpi));
}

// Blocks of 10 x dpi pixels (254 mm) that hold the pixels.
int Blocks(int pixels, int dpi)
{
    return std::max(1, (pixels + 10 * dpi - 1) / (10 * dpi));
}

}  // namespace

EmfRecordWriter::EmfRecordWriter(const QSize& size, int dpiX, int dpiY) : m_size(size), m_dpiX(dpiX), m_dpiY(dpiY) {}

void EmfRecordWriter::Add(EmfRecord record)
{
    m_records.append(record.Bytes());
    ++m_recordCount;
}

void EmfRecordWriter::Cover(const QRectF& devicePixels)
{
    const QRect covered = devicePixels.toAlignedRect() & QRect(QPoint(0, 0), m_size);
    m_bounds |= covered;
}

void EmfRecordWriter::UseHandle(std::uint32_t index)
{
    m_handles = std::max(m_handles, index + 1);
}

QByteArray EmfRecordWriter::Header(std::uint32_t totalBytes, std::uint32_t recordCount) const
{
    EmfRecord header(EMR_HEADER);
    if (m_bounds.isEmpty())
        header.Rect(0, 0, -1, -1);
    else
        header.Bounds(m_bounds);
    // The frame is inclusive, in 0.01 mm.
    header.Rect(0, 0, Frame(m_size.width(), m_dpiX) - 1, Frame(m_size.height(), m_dpiY) - 1);
    header.U32(kSignature).U32(kVersion).U32(totalBytes).U32(recordCount);
    header.U16(static_cast<std::uint16_t>(std::min<std::uint32_t>(m_handles, 0xFFFF))).U16(0);
    header.U32(0).U32(0);  // no description
    header.U32(0);  // no palette
    // The reference device: at least the picture, with a size in whole millimetres that keeps
    // the picture's resolution exact (readers scale by pixels per millimetre; 10 x dpi pixels
    // are 254 mm).
    const int blocksX = Blocks(m_size.width(), m_dpiX), blocksY = Blocks(m_size.height(), m_dpiY);
    header.I32(10 * m_dpiX * blocksX).I32(10 * m_dpiY * blocksY);
    header.I32(254 * blocksX).I32(254 * blocksY);
    header.U32(0).U32(0).U32(0);  // no pixel format, no OpenGL
    header.I32(254000 * blocksX).I32(254000 * blocksY);
    return header.Bytes();
}

QByteArray EmfRecordWriter::Finish() const
{
    EmfRecord end(EMR_EOF);
    end.U32(0).U32(16).U32(kEofSize);  // no palette entries; offset of the (empty) palette; this record's size
    const QByteArray eof = end.Bytes();
    const auto total = static_cast<std::uint32_t>(kHeaderSize + m_records.size() + eof.size());
    QByteArray file = Header(total, m_recordCount + 2);
    file.reserve(static_cast<qsizetype>(total));
    file.append(m_records);
    file.append(eof);
    return file;
}

}  // namespace moLib::emf
