/*
 * Collects a CSV file in memory and writes it out in large pieces. Field and Empty put the comma
 * in front of themselves through Separate, EndRow ends the row and flushes once the buffer has
 * passed 1 MiB, and Line bypasses the row state, so it belongs between rows. Close must come last:
 * it writes the remaining buffer, which the destructor does not.
 */
#include "make-project/CsvWriter.h"

#include <charconv>
#include <stdexcept>

CsvWriter::CsvWriter(const std::string& path) : m_file(std::fopen(path.c_str(), "wb")), m_path(path)
{
    if (!m_file)
        throw std::runtime_error("cannot write " + path);
    m_buffer.reserve(1 << 20);
}

CsvWriter::~CsvWriter()
{
    if (m_file)
        std::fclose(m_file);
}

void CsvWriter::Flush()
{
    if (!m_buffer.empty() && std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file) != m_buffer.size())
        throw std::runtime_error("cannot write " + m_path);
    m_buffer.clear();
}

void CsvWriter::Separate()
{
    if (m_rowStarted)
        m_buffer += ',';
    m_rowStarted = true;
}

void CsvWriter::Line(std::string_view text)
{
    m_buffer.append(text);
    m_buffer += '\n';
}

void CsvWriter::Field(std::string_view text)
{
    Separate();
    // Text with a comma, quote or line feed is put in quotes and its quotes are doubled: a"b
    // becomes "a""b".
    if (text.find_first_of(",\"\n") == std::string_view::npos) {
        m_buffer.append(text);
        return;
    }
    m_buffer += '"';
    for (char c : text) {
        if (c == '"')
            m_buffer += '"';
        m_buffer += c;
    }
    m_buffer += '"';
}

void CsvWriter::Field(long value)
{
    Separate();
    char text[24];
    m_buffer.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

void CsvWriter::Field(double value, int decimals)
{
    Separate();
    char text[48];
    m_buffer.append(text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr);
}

void CsvWriter::Empty()
{
    Separate();
}

void CsvWriter::EndRow()
{
    m_buffer += '\n';
    m_rowStarted = false;
    if (m_buffer.size() > (1u << 20))
        Flush();
}

void CsvWriter::Close()
{
    Flush();
    const bool failed = std::fclose(m_file) != 0;
    // Cleared before the throw so that the destructor does not close the file a second time.
    m_file = nullptr;
    if (failed)
        throw std::runtime_error("cannot write " + m_path);
}
