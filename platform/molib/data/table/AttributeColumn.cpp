/*
 * Converts attribute values to the type of their column and keeps them in the one array picked at
 * construction. Both Append, for what its inline path does not take, and Set go through the same
 * conversion helpers, so a value is stored alike by either route. What cannot be converted becomes
 * the column's null mark, or an empty text. Texts share one run of bytes, which each feature
 * addresses by a start and a length; StoreText decides whether new text overwrites the old or goes
 * to the end, and Compact closes the gaps this leaves.
 */
#include "molib/data/table/AttributeColumn.h"

#include "molib/data/shapefile/TextCodec.h"

#include "afx/core/Gbk.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace moLib {

namespace {

// The whole text must be a number once the outer spaces and a leading plus are gone: " +12.5 "
// gives 12.5, while "12 m" gives no value because characters remain after the 12.
std::optional<double> ParseNumber(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // std::from_chars accepts a minus sign but stops at a plus, so the plus has to go first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for a double, such as "1e999", also sets ec and so counts as no number.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<double> AsNumber(const AttributeValue& value)
{
    if (const auto* v = std::get_if<long>(&value))
        return static_cast<double>(*v);
    if (const auto* v = std::get_if<double>(&value))
        return *v;
    if (const auto* v = std::get_if<bool>(&value))
        return *v ? 1.0 : 0.0;
    if (const auto* v = std::get_if<CString>(&value))
        return ParseNumber(v->str());
    return std::nullopt;
}

// Goes through double so that text and numbers get the rounding and range check of LongOf: "2.5"
// stores 3, and "3000000000" stores kLongNull as it exceeds 32 bits.
std::int32_t ToLong(const AttributeValue& value)
{
    const auto number = AsNumber(value);
    return number ? AttributeColumn::LongOf(*number) : AttributeColumn::kLongNull;
}

double ToDouble(const AttributeValue& value)
{
    const auto number = AsNumber(value);
    return number ? *number : std::numeric_limits<double>::quiet_NaN();
}

// Booleans are stored as 1 for true (not the -1 of automation booleans), which is what a reader
// of the file expects.
std::int8_t ToBool(const AttributeValue& value)
{
    // The first letter alone decides, in either case, so "yes" and "True" give 1 and "no" gives 0.
    // Text starting with anything else is tried as a number: "0" gives 0, "abc" gives null.
    if (const auto* text = std::get_if<CString>(&value)) {
        const std::string& s = text->str();
        if (s.empty())
            return -1;
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
        if (c == 'T' || c == 'Y')
            return 1;
        if (c == 'F' || c == 'N')
            return 0;
    }
    const auto number = AsNumber(value);
    if (!number)
        return -1;
    return *number != 0.0 ? 1 : 0;
}

// Without a format or precision, std::to_chars writes the shortest digits that read back as the
// same double, so 0.1 becomes "0.1" whatever the locale.
std::string FormatNumber(double value)
{
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

std::string ToUtf8Text(const AttributeValue& value)
{
    if (const auto* v = std::get_if<CString>(&value))
        return v->str();
    if (const auto* v = std::get_if<long>(&value))
        return std::to_string(*v);
    if (const auto* v = std::get_if<double>(&value))
        return FormatNumber(*v);
    if (const auto* v = std::get_if<bool>(&value))
        return *v ? "T" : "F";
    return {};
}

}  // namespace

AttributeColumn::AttributeColumn(FieldDef def, int width, int decimals)
    : m_def(std::move(def)), m_width(width), m_decimals(decimals)
{
    // Reads m_def because def has been moved from. The alternative set here stays for the life of
    // the column, and the other methods choose their path by it; dates share the text store.
    switch (m_def.type) {
    case moLong: m_values = Longs(); break;
    case moDouble: m_values = Doubles(); break;
    case moBoolean: m_values = Bools(); break;
    case moString:
    case moDate: m_values = TextStore(); break;
    default: throw std::invalid_argument("unknown field type");
    }
}

void AttributeColumn::Reserve(std::size_t features, std::size_t textBytes)
{
    std::visit(
        [&](auto& values) {
            // Only text columns use textBytes.
            if constexpr (std::is_same_v<std::decay_t<decltype(values)>, TextStore>) {
                values.bytes.reserve(textBytes);
                values.begin.reserve(features);
                values.length.reserve(features);
            }
            else {
                values.reserve(features);
            }
        },
        m_values);
}

void AttributeColumn::AppendNull()
{
    Append(AttributeValue());
}

void AttributeColumn::AppendNulls(std::size_t count)
{
    if (auto* longs = std::get_if<Longs>(&m_values))
        longs->AppendRepeated(count, kLongNull);
    else if (auto* doubles = std::get_if<Doubles>(&m_values))
        doubles->AppendRepeated(count, std::numeric_limits<double>::quiet_NaN());
    else if (auto* bools = std::get_if<Bools>(&m_values))
        bools->AppendRepeated(count, -1);
    else {
        // The blank text of a new feature: no byte, at the end of those held.
        auto& store = std::get<TextStore>(m_values);
        store.begin.AppendRepeated(count, static_cast<std::uint32_t>(store.bytes.size()));
        store.length.AppendRepeated(count, 0);
    }
}

// The width counts GBK bytes, not UTF-8 bytes, so other than ASCII text is cut in its GBK form and
// converted back. Three Chinese characters take 6 GBK bytes; at width 5 two remain, which are 4
// bytes in GBK and 6 in the UTF-8 stored here.
std::string AttributeColumn::CutText(const AttributeValue& value) const
{
    std::string text = ToUtf8Text(value);
    // A negative width would turn into a huge one in the cast, so it counts as 0.
    const auto width = static_cast<std::size_t>(std::max(m_width, 0));
    // ASCII has the same bytes in both encodings and can be cut without converting.
    if (IsAsciiText(text)) {
        if (text.size() > width)
            text.resize(width);
        return text;
    }
    return GbkToUtf8Lossy(afx::TruncateGbk(Utf8ToGbkLossy(text), width));
}

void AttributeColumn::AppendConverted(const AttributeValue& value)
{
    if (auto* longs = std::get_if<Longs>(&m_values))
        longs->push_back(ToLong(value));
    else if (auto* doubles = std::get_if<Doubles>(&m_values))
        doubles->push_back(ToDouble(value));
    else if (auto* bools = std::get_if<Bools>(&m_values))
        bools->push_back(ToBool(value));
    else if (std::holds_alternative<std::monostate>(value))
        AppendText({});  // the blank text of a new feature, without a text made for it
    else
        AppendText(CutText(value));
}

void AttributeColumn::AppendText(std::string_view utf8)
{
    auto& store = std::get<TextStore>(m_values);
    // The feature starts with length 0, so StoreText sees non-empty text as longer than the old
    // and puts it at the end.
    store.begin.push_back(static_cast<std::uint32_t>(store.bytes.size()));
    store.length.push_back(0);
    StoreText(store, store.begin.size() - 1, utf8);
}

void AttributeColumn::StoreText(TextStore& store, std::size_t feature, std::string_view utf8)
{
    // Lengths are held in 16 bits, so at most 65535 bytes are kept.
    const std::string_view text = utf8.substr(0, UINT16_MAX);
    // Text that fits in the present length overwrites it in place; longer text goes to the end and
    // its old bytes stay unused until Compact. The room once held is not remembered: "Main" set to
    // "Oak" stays put with length 3, and setting "Main" again moves it to the end, as 4 > 3.
    if (text.size() > store.length[feature]) {
        // Starts are 32-bit offsets, so the total is checked before the start or the bytes change.
        if (store.bytes.size() + text.size() > UINT32_MAX)
            throw std::length_error("layer texts exceed 4 GB");
        store.begin.Set(feature, static_cast<std::uint32_t>(store.bytes.size()));
        store.bytes.insert(store.bytes.end(), text.begin(), text.end());
    }
    else {
        std::copy(text.begin(), text.end(), store.bytes.begin() + store.begin[feature]);
    }
    store.length.Set(feature, static_cast<std::uint16_t>(text.size()));
}

void AttributeColumn::Set(std::size_t feature, const AttributeValue& value)
{
    if (auto* longs = std::get_if<Longs>(&m_values))
        longs->Set(feature, ToLong(value));
    else if (auto* doubles = std::get_if<Doubles>(&m_values))
        doubles->Set(feature, ToDouble(value));
    else if (auto* bools = std::get_if<Bools>(&m_values))
        bools->Set(feature, ToBool(value));
    else
        StoreText(std::get<TextStore>(m_values), feature, CutText(value));
}

// The view points into the shared bytes: appending, setting or compacting texts can invalidate it
// or change what it shows.
std::string_view AttributeColumn::TextAt(std::size_t feature) const
{
    const auto& store = std::get<TextStore>(m_values);
    return {store.bytes.data() + store.begin[feature], store.length[feature]};
}

AttributeValue AttributeColumn::Get(std::size_t feature) const
{
    // Tested first, so that the null marks of the numeric arrays do not come out as values.
    if (IsNull(feature))
        return {};
    if (const auto* longs = std::get_if<Longs>(&m_values))
        return static_cast<long>((*longs)[feature]);
    if (const auto* doubles = std::get_if<Doubles>(&m_values))
        return (*doubles)[feature];
    if (const auto* bools = std::get_if<Bools>(&m_values))
        return (*bools)[feature] != 0;
    return CString(std::string(TextAt(feature)));
}

bool AttributeColumn::IsNull(std::size_t feature) const
{
    if (const auto* longs = std::get_if<Longs>(&m_values))
        return (*longs)[feature] == kLongNull;
    if (const auto* doubles = std::get_if<Doubles>(&m_values))
        return std::isnan((*doubles)[feature]);
    if (const auto* bools = std::get_if<Bools>(&m_values))
        return (*bools)[feature] < 0;
    // Texts have no null mark; an empty one comes back from Get as an empty CString.
    return false;
}

void AttributeColumn::Compact(const std::vector<bool>& keep)
{
    std::visit(
        [&](auto& values) {
            using Store = std::decay_t<decltype(values)>;
            if constexpr (std::is_same_v<Store, TextStore>) {
                TextStore kept;
                for (std::size_t i = 0; i < values.begin.size(); ++i) {
                    if (!keep[i])
                        continue;
                    // Kept texts are packed one after another in feature order, which also drops
                    // the bytes StoreText left behind. The starts therefore have to be computed
                    // anew, not copied.
                    kept.begin.push_back(static_cast<std::uint32_t>(kept.bytes.size()));
                    kept.length.push_back(values.length[i]);
                    kept.bytes.insert(kept.bytes.end(), values.bytes.begin() + values.begin[i],
                                      values.bytes.begin() + values.begin[i] + values.length[i]);
                }
                values = std::move(kept);
            }
            else {
                values.Compact(keep);
            }
        },
        m_values);
}

std::size_t AttributeColumn::Size() const noexcept
{
    return std::visit(
        [](const auto& values) -> std::size_t {
            if constexpr (std::is_same_v<std::decay_t<decltype(values)>, TextStore>)
                return values.begin.size();
            else
                return values.size();
        },
        m_values);
}

}  // namespace moLib
