#include "layers/FieldTextCounts.h"

#include "molib/data/wrappers/CMoField.h"
#include "molib/data/wrappers/CMoFields.h"
#include "molib/data/wrappers/CMoRecordset.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace {

// The text of a number read from a field of type: a null (NaN) has none.
CString NumberText(double number, long type)
{
    if (std::isnan(number))
        return CString();
    return type == moLib::moLong ? moLib::CMoField::TextOf(static_cast<long>(number)) : moLib::CMoField::TextOf(number);
}

}  // namespace

std::map<CString, long> CountFieldTexts(const moLib::CMoMapLayer& layer, const CString& field)
{
    std::map<CString, long> counts;
    moLib::CMoRecordset records = layer.GetRecords();
    const moLib::CMoField value = records.GetFields().Item(field.GetString());
    if (value.IsEmpty())
        return counts;
    std::vector<double> numbers;
    if (value.ReadNumbers(numbers)) {
        // A field holds few distinct numbers: counted by their bits (0 and -0 read differently,
        // every null is one NaN), then made text.
        std::unordered_map<std::uint64_t, long> byBits;
        for (const double number : numbers)
            ++byBits[std::bit_cast<std::uint64_t>(number)];
        const long type = value.GetType();
        for (const auto& [bits, count] : byBits)
            counts[NumberText(std::bit_cast<double>(bits), type)] += count;
        return counts;
    }
    for (records.MoveFirst(); !records.GetEOF(); records.MoveNext())
        ++counts[value.GetValueAsString()];
    return counts;
}
