/*
 * Converts legend drop records to and from one contiguous byte block. Writing starts from a
 * zero-filled block and lays integers and texts over it, so the NULs after the texts and the end
 * byte come from the fill. Reading steps through the block record by record, checks the remaining
 * length before it touches a record, and drops the whole result at the first bad field. Both
 * directions use the same offsets and the same integer byte order, so they have to change
 * together.
 */
#include "basekit/transfer/LegendDropRecord.h"

#include "afx/core/Utf8.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

// Each text offset after the first is the one before plus kLegendDropTextSize: 4 + 255 = 259, 259
// + 255 = 514. The key's four bytes end at 1284 + 4 = 1288, the record size.
constexpr std::size_t kKindOffset = 0;
constexpr std::size_t kStreamOffset = 4;
constexpr std::size_t kParamOffset = 259;
constexpr std::size_t kFloorPlanOffset = 514;
constexpr std::size_t kRoutePointsOffset = 769;
constexpr std::size_t kRouteLinesOffset = 1024;
constexpr std::size_t kKeyOffset = 1284;

void PutInt(unsigned char* record, std::size_t offset, int value)
{
    // Shifting an unsigned copy gives the same bytes on every machine, negative values included:
    // -2 is stored as FE FF FF FF.
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i)
        record[offset + i] = static_cast<unsigned char>(bits >> (8 * i));
}

int GetInt(const unsigned char* record, std::size_t offset)
{
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(record[offset + i]) << (8 * i);
    return static_cast<int>(bits);
}

void PutText(unsigned char* record, std::size_t offset, const CString& text)
{
    // One byte of the field stays free for the NUL. It is not written here, so the record must
    // already be zeroed.
    const std::string cut =
        afx::TruncateUtf8(std::string_view(text.GetString(), text.GetLength()), kLegendDropTextSize - 1);
    std::memcpy(record + offset, cut.data(), cut.size());
}

// The text of a field, which must end inside it and be valid UTF-8.
std::optional<CString> GetText(const unsigned char* record, std::size_t offset)
{
    const auto* field = reinterpret_cast<const char*>(record + offset);
    // The search is limited to the field, so a missing NUL cannot run on into the next field.
    const void* end = std::memchr(field, '\0', kLegendDropTextSize);
    if (!end)
        return std::nullopt;
    const std::string_view text(field, static_cast<std::size_t>(static_cast<const char*>(end) - field));
    if (!afx::IsValidUtf8(text))
        return std::nullopt;
    return CString(std::string(text).c_str());
}

}  // namespace

std::vector<unsigned char> WriteLegendDropBlock(const std::vector<LegendDropRecord>& records)
{
    // The one extra byte is the end byte: no records give a block of 1 byte, two give 2 * 1288 + 1
    // = 2577.
    std::vector<unsigned char> block(records.size() * kLegendDropRecordSize + 1, 0);
    unsigned char* record = block.data();
    for (const LegendDropRecord& item : records) {
        PutInt(record, kKindOffset, item.kind);
        PutText(record, kStreamOffset, item.stream);
        PutText(record, kParamOffset, item.param);
        PutText(record, kFloorPlanOffset, item.floorPlan);
        PutText(record, kRoutePointsOffset, item.routePoints);
        PutText(record, kRouteLinesOffset, item.routeLines);
        PutInt(record, kKeyOffset, item.key);
        record += kLegendDropRecordSize;
    }
    return block;
}

std::optional<std::vector<LegendDropRecord>> ReadLegendDropBlock(const unsigned char* data, std::size_t size)
{
    std::vector<LegendDropRecord> records;
    if (!data)
        return std::nullopt;
    std::size_t position = 0;
    while (true) {
        if (position >= size)
            return std::nullopt;  // no end byte
        // This byte is also the low byte of a record's kind, so a kind such as 0 or 256 reads as
        // the end of the block. Bytes after the end byte are not looked at.
        if (data[position] == 0)
            return records;
        // Tested after the end byte, so exactly 256 records are accepted and the start of one more
        // is refused. The subtraction cannot wrap, as position is below size here.
        if (records.size() == kMaxLegendDropRecords || size - position < kLegendDropRecordSize)
            return std::nullopt;
        const unsigned char* record = data + position;
        LegendDropRecord item;
        item.kind = GetInt(record, kKindOffset);
        item.key = GetInt(record, kKeyOffset);
        const std::optional<CString> stream = GetText(record, kStreamOffset);
        const std::optional<CString> param = GetText(record, kParamOffset);
        const std::optional<CString> floorPlan = GetText(record, kFloorPlanOffset);
        const std::optional<CString> routePoints = GetText(record, kRoutePointsOffset);
        const std::optional<CString> routeLines = GetText(record, kRouteLinesOffset);
        if (!stream || !param || !floorPlan || !routePoints || !routeLines)
            return std::nullopt;
        item.stream = *stream;
        item.param = *param;
        item.floorPlan = *floorPlan;
        item.routePoints = *routePoints;
        item.routeLines = *routeLines;
        records.push_back(std::move(item));
        position += kLegendDropRecordSize;
    }
}
