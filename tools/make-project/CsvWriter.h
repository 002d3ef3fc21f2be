#pragma once
// Writes CSV rows to a file through a large buffer; numbers in the C locale.

#include <cstdio>
#include <string>
#include <string_view>

class CsvWriter {
public:
    explicit CsvWriter(const std::string& path);  // throws std::runtime_error
    ~CsvWriter();
    CsvWriter(const CsvWriter&) = delete;
    CsvWriter& operator=(const CsvWriter&) = delete;

    void Line(std::string_view text);  // a whole line of our own, such as "#key=value"
    void Field(std::string_view text);
    void Field(long value);
    void Field(double value, int decimals);
    void Empty();
    void EndRow();
    void Close();  // flushes; throws when the file could not be written

private:
    void Separate();
    void Flush();

    std::FILE* m_file;
    std::string m_path;
    std::string m_buffer;
    bool m_rowStarted = false;
};
