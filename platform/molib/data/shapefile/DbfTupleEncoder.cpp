/*
 * Lays out one feature of a table as a DBF record of fixed length. The constructor adds up the
 * column widths into offsets; Tuple then goes through the columns and has EncodeField write each
 * value straight into its place in the one buffer, choosing the Put function by the column's type.
 */
#include "molib/data/shapefile/DbfTupleEncoder.h"

#include "molib/data/shapefile/FixedNumberText.h"
#include "molib/data/shapefile/TextCodec.h"
#include "molib/data/table/FeatureTable.h"

#include "afx/core/Gbk.h"

#include <algorithm>
#include <cstring>

namespace moLib {

namespace {

// '*' fills a number field: null to every reader.
void PutNull(char* out, int width)
{
    std::memset(out, '*', static_cast<std::size_t>(width));
}

// The text [text, end) right-aligned in width characters; false when it does not fit or there is
// no text (end null).
bool PutRightAligned(char* out, int width, const char* text, const char* end)
{
    if (!end || end - text > width)
        return false;
    const auto length = static_cast<std::size_t>(end - text);
    std::memset(out, ' ', static_cast<std::size_t>(width) - length);
    std::memcpy(out + width - length, text, length);
    return true;
}

// A number too long for its field becomes null rather than losing digits: 12345 in a width of 4
// gives "****".
void PutLong(char* out, int width, std::int32_t value)
{
    char buffer[kFixedNumberRoom];
    if (!PutRightAligned(out, width, buffer, FixedNumberText(buffer, value)))
        PutNull(out, width);
}

// Fewer decimals when the number does not fit, null when even its integer part does not.
void PutDouble(char* out, int width, double value, int decimals)
{
    char buffer[kFixedNumberRoom];
    // 123.456 with three decimals in a width of 6 needs seven characters, so two decimals are
    // tried next and "123.46" fits.
    for (int d = decimals; d >= 0; --d) {
        if (PutRightAligned(out, width, buffer, FixedNumberText(buffer, value, d)))
            return;
    }
    PutNull(out, width);
}

void PutText(char* out, int width, std::string_view utf8)
{
    // The spaces come first: they pad a shorter text and are all that an empty one leaves.
    std::memset(out, ' ', static_cast<std::size_t>(width));
    if (utf8.empty())
        return;
    // ASCII is the same in GBK and can be cut after any byte. Other text is converted before it is
    // cut, as the width counts GBK bytes, not UTF-8 ones.
    if (IsAsciiText(utf8)) {
        std::memcpy(out, utf8.data(), std::min(utf8.size(), static_cast<std::size_t>(width)));
        return;
    }
    const std::string gbk = afx::TruncateGbk(Utf8ToGbkLossy(utf8), static_cast<std::size_t>(width));
    std::memcpy(out, gbk.data(), gbk.size());
}

}  // namespace

DbfTupleEncoder::DbfTupleEncoder(const FeatureTable& table) : m_table(table)
{
    // Byte 0 is the deletion flag, so columns start at 1: widths of 10 and 8 give the offsets 1
    // and 11 and a record of 19 bytes.
    int offset = 1;
    for (int f = 0; f < table.GetFieldCount(); ++f) {
        m_offsets.push_back(offset);
        offset += table.Column(f).Width();
    }
    m_tuple.assign(static_cast<std::size_t>(offset), ' ');
}

void DbfTupleEncoder::EncodeField(int field, std::uint32_t feature, char* out, int width, int decimals)
{
    const AttributeColumn& column = m_table.Column(field);
    const bool null = column.IsNull(feature);
    switch (column.Def().type) {
    case moLong:
        if (null)
            PutNull(out, width);
        else
            PutLong(out, width, column.LongAt(feature));
        break;
    case moDouble:
        if (null)
            PutNull(out, width);
        else
            PutDouble(out, width, column.DoubleAt(feature), decimals);
        break;
    case moBoolean: *out = null ? '?' : column.BoolAt(feature) ? 'T' : 'F'; break;
    // Dates come here along with strings and are written as the text the column gives.
    default: PutText(out, width, column.TextAt(feature)); break;
    }
}

char* DbfTupleEncoder::Tuple(std::uint32_t feature)
{
    // A space marks the record as not deleted.
    m_tuple[0] = ' ';
    for (int f = 0; f < m_table.GetFieldCount(); ++f) {
        const AttributeColumn& column = m_table.Column(f);
        EncodeField(f, feature, m_tuple.data() + m_offsets[static_cast<std::size_t>(f)], column.Width(),
                    column.Decimals());
    }
    return m_tuple.data();
}

}  // namespace moLib
