#pragma once
// Reads a metafile back into its records for the EMF tests: each record's type, size and
// little-endian fields by byte offset.

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <set>
#include <vector>

namespace moLib::emftest {

// The record types the tests look for, numbered as the format numbers them (written out here,
// not taken from the writer, so that a wrong number there shows).
enum RecordType : std::uint32_t {
    kHeader = 1,
    kPolygon = 3,
    kPolyline = 4,
    kEof = 14,
    kSetTextColour = 24,
    kIntersectClipRect = 30,
    kSelectObject = 37,
    kCreateBrush = 39,
    kDeleteObject = 40,
    kEllipse = 42,
    kRectangle = 43,
    kBeginPath = 59,
    kSelectClipPath = 67,
    kExtSelectClipRegion = 75,
    kStretchDibits = 81,
    kCreateFont = 82,
    kTextOut = 84,
    kPolygon16 = 86,
    kPolyline16 = 87,
    kPolyPolyline16 = 90,
    kPolyPolygon16 = 91,
    kExtCreatePen = 95,
    kAlphaBlend = 114,
};

struct Record {
    std::uint32_t type = 0;
    QByteArray bytes;  // the whole record, type and size included

    [[nodiscard]] std::uint32_t U32(int at) const
    {
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = value << 8 | static_cast<std::uint8_t>(bytes.at(at + i));
        return value;
    }
    [[nodiscard]] std::int32_t I32(int at) const { return static_cast<std::int32_t>(U32(at)); }
    [[nodiscard]] std::int16_t I16(int at) const
    {
        return static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes.at(at)) |
                                         static_cast<std::uint8_t>(bytes.at(at + 1)) << 8);
    }
    // count UTF-16 units from at.
    [[nodiscard]] QString Utf16(int at, int count) const
    {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QChar(static_cast<char16_t>(static_cast<std::uint16_t>(I16(at + 2 * i))));
        return text;
    }
};

// The RectL at offset at: left, top, right, bottom (right and bottom included).
inline QRect RectAt(const Record& record, int at)
{
    return QRect(QPoint(record.I32(at), record.I32(at + 4)), QPoint(record.I32(at + 8), record.I32(at + 12)));
}

// The device pixels a drawing record covers; empty for other records. Ellipses and rectangles
// give their box in logical units (sixteen to a pixel), the others their bounds field.
inline QRect DrawnPixels(const Record& record)
{
    switch (record.type) {
    case kEllipse:
    case kRectangle: {
        const QRect box = RectAt(record, 8);
        return QRect(QPoint(box.left() / 16, box.top() / 16), QPoint((box.right() - 1) / 16, (box.bottom() - 1) / 16));
    }
    case kPolygon:
    case kPolyline:
    case kStretchDibits:
    case kTextOut:
    case kPolygon16:
    case kPolyline16:
    case kPolyPolyline16:
    case kPolyPolygon16:
    case kAlphaBlend: return RectAt(record, 8);
    default: return QRect();
    }
}

// The records in file order; stops at the first record whose size is not sound (fewer than 8
// bytes, not a multiple of 4, or past the end), so a broken file shows as missing records.
inline std::vector<Record> ReadRecords(const QByteArray& file)
{
    std::vector<Record> records;
    qsizetype at = 0;
    while (at + 8 <= file.size()) {
        Record probe{0, file.mid(at, 8)};
        const std::uint32_t size = probe.U32(4);
        if (size < 8 || size % 4 != 0 || at + size > file.size())
            break;
        records.push_back({probe.U32(0), file.mid(at, size)});
        at += size;
    }
    return records;
}

inline std::vector<Record> OfType(const std::vector<Record>& records, std::uint32_t type)
{
    std::vector<Record> found;
    for (const Record& record : records) {
        if (record.type == type)
            found.push_back(record);
    }
    return found;
}

// The text of every EXTTEXTOUTW record, in order.
inline std::vector<QString> Texts(const std::vector<Record>& records)
{
    std::vector<QString> texts;
    for (const Record& record : OfType(records, kTextOut))
        texts.push_back(record.Utf16(static_cast<int>(record.U32(48)), static_cast<int>(record.U32(44))));
    return texts;
}

// What is wrong with the use of object handles: a handle created while live or beyond the
// header's handle count, a select or delete of a handle that is not live, objects left alive
// at the end. Empty when the table is used soundly.
inline QStringList HandleErrors(const std::vector<Record>& records)
{
    constexpr std::uint32_t stockBit = 0x80000000;
    const std::set<std::uint32_t> creates = {38 /* CREATEPEN */, kCreateBrush, kCreateFont, kExtCreatePen};
    QStringList errors;
    const std::uint32_t capacity =
        records.empty() || records.front().type != kHeader ? 0 : records.front().U32(56) & 0xFFFF;
    std::set<std::uint32_t> live;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Record& record = records[i];
        const std::uint32_t handle = record.bytes.size() >= 12 ? record.U32(8) : 0;
        const QString where = QStringLiteral("record %1 (type %2), handle %3").arg(i).arg(record.type).arg(handle);
        if (creates.count(record.type)) {
            if (handle == 0 || handle >= capacity || !live.insert(handle).second)
                errors << "bad create at " + where;
        }
        else if (record.type == kSelectObject && !(handle & stockBit) && !live.count(handle)) {
            errors << "select of a dead object at " + where;
        }
        else if (record.type == kDeleteObject && live.erase(handle) == 0) {
            errors << "delete of a dead object at " + where;
        }
    }
    if (!live.empty())
        errors << QStringLiteral("%1 objects left alive").arg(live.size());
    return errors;
}

}  // namespace moLib::emftest
