/*
 * Writes outlines and boxes as metafile records. PolyRecord picks one of eight types from whether
 * the shape is closed, has one part, and fits 16-bit coordinates, then appends bounds, counts and
 * points in that order. BoxRecord needs only a type and four edges.
 */
#include "molib/emf/ShapeRecords.h"

#include "molib/emf/EmfConstants.h"
#include "molib/emf/LogicalUnits.h"

#include <QRect>

#include <limits>

namespace moLib::emf {
namespace {

bool FitsIn16Bits(const QRect& box)
{
    constexpr int low = std::numeric_limits<std::int16_t>::min();
    constexpr int high = std::numeric_limits<std::int16_t>::max();
    return box.left() >= low && box.top() >= low && box.right() <= high && box.bottom() <= high;
}

QRect BoxOf(const std::vector<QPolygon>& parts)
{
    QRect box;
    // The box starts out null, and uniting with a null rectangle yields the other one, so (0, 0)
    // is not drawn in.
    for (const QPolygon& part : parts)
        box |= part.boundingRect();
    return box;
}

}  // namespace

EmfRecord PolyRecord(const std::vector<QPolygon>& parts, bool closed)
{
    const QRect box = BoxOf(parts);
    const bool narrow = FitsIn16Bits(box);
    const bool single = parts.size() == 1;
    std::uint32_t type;
    if (single)
        type = closed ? (narrow ? EMR_POLYGON16 : EMR_POLYGON) : (narrow ? EMR_POLYLINE16 : EMR_POLYLINE);
    else
        type =
            closed ? (narrow ? EMR_POLYPOLYGON16 : EMR_POLYPOLYGON) : (narrow ? EMR_POLYPOLYLINE16 : EMR_POLYPOLYLINE);
    EmfRecord record(type);
    record.Bounds(DeviceBounds(box));
    std::uint32_t total = 0;
    for (const QPolygon& part : parts)
        total += static_cast<std::uint32_t>(part.size());
    if (!single) {
        record.U32(static_cast<std::uint32_t>(parts.size()));
        record.U32(total);
        // The points follow as one flat list that only these counts divide: parts of 4 and 3
        // points write 2, 7, 4, 3.
        for (const QPolygon& part : parts)
            record.U32(static_cast<std::uint32_t>(part.size()));
    }
    else {
        record.U32(total);
    }
    for (const QPolygon& part : parts) {
        for (const QPoint& point : part) {
            if (narrow)
                record.I16(static_cast<std::int16_t>(point.x())).I16(static_cast<std::int16_t>(point.y()));
            else
                record.I32(point.x()).I32(point.y());
        }
    }
    return record;
}

EmfRecord BoxRecord(std::uint32_t type, const QRect& box)
{
    EmfRecord record(type);
    // QRect::right() is left + width - 1, so the excluded edge is computed from the width: left 10
    // and width 5 give 15.
    record.Rect(box.left(), box.top(), box.left() + box.width(), box.top() + box.height());
    return record;
}

}  // namespace moLib::emf
