#pragma once
// Splits one CSV line into fields. Quoted fields may hold commas and doubled
// quotes; their unescaped text lives in the splitter's scratch buffer, so the
// fields stay valid until the next Split.

#include <string>
#include <string_view>
#include <vector>

class CsvLine {
public:
    // False when a quoted field is not closed on this line.
    bool Split(std::string_view line);
    const std::vector<std::string_view>& Fields() const { return m_fields; }

private:
    bool SplitQuoted(std::string_view line);

    std::vector<std::string_view> m_fields;
    std::string m_scratch;
};

// The line without its trailing carriage return.
inline std::string_view WithoutCarriageReturn(std::string_view line)
{
    return (!line.empty() && line.back() == '\r') ? line.substr(0, line.size() - 1) : line;
}

// A field without the spaces and tabs around it.
inline std::string_view TrimmedField(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}
