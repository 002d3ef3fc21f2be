/*
 * Cuts one line of comma-separated text into fields held as views. Without a quote in the line,
 * the views point into the caller's text, which must then outlive their use; with one, SplitQuoted
 * copies the unescaped text to m_scratch and points the views there.
 */
#include "basekit/csv/CsvLine.h"

bool CsvLine::Split(std::string_view line)
{
    m_fields.clear();
    if (line.find('"') != std::string_view::npos)
        return SplitQuoted(line);
    size_t start = 0;
    for (;;) {
        const size_t comma = line.find(',', start);
        // The rest of the line is the last field, so an empty line gives one empty field.
        if (comma == std::string_view::npos) {
            m_fields.push_back(line.substr(start));
            return true;
        }
        m_fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

bool CsvLine::SplitQuoted(std::string_view line)
{
    // Unescaped text is appended to one buffer reserved up front, so views into it stay valid.
    m_scratch.clear();
    m_scratch.reserve(line.size());
    // Each field is kept as offset and length until the whole line is read.
    std::vector<std::pair<size_t, size_t>> spans;
    size_t i = 0;
    for (;;) {
        const size_t begin = m_scratch.size();
        if (i < line.size() && line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '"') {
                    // A doubled quote stands for one: "a""b",c gives a"b and c.
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        m_scratch += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                m_scratch += line[i++];
            }
            // Fields() is then empty, since views are added only at the end.
            if (!closed)
                return false;
            while (i < line.size() && line[i] != ',')
                m_scratch += line[i++];  // text after the closing quote belongs to the field
        }
        else {
            while (i < line.size() && line[i] != ',')
                m_scratch += line[i++];
        }
        spans.emplace_back(begin, m_scratch.size() - begin);
        if (i >= line.size())
            break;
        ++i;  // the comma
    }
    const std::string_view all(m_scratch);
    for (const auto& [begin, length] : spans)
        m_fields.push_back(all.substr(begin, length));
    return true;
}
