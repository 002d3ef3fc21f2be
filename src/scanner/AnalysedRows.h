#pragma once
// The records of a scanner analysis subject (pilot pollution, neighbour optimisation) by the rows
// of the analysed stream's columns, read once before a load by columns: each record's sample
// MessageID, pilot count, main cell and listed cells.

#include "scanner/ScanSamples.h"

#include <cstdint>
#include <span>
#include <vector>

class ISubject;
class LogStreamData;

class AnalysedRows {
public:
    struct Record {
        int messageId = -1;
        int cellCount = 0;
        bool hasList = false;  // the subject gives a cell list
        ScannedCell main;
        std::uint32_t first = 0;  // of the listed cells
        std::uint32_t listed = 0;
    };

    // Reads the subject's records; false, nothing kept, when they do not name rows of columns in
    // ascending order, each once (a record of a message the stream lacks names none).
    bool Read(ISubject& analysis, const LogStreamData& columns);
    void Clear();
    // The record of the row; null when no record names it.
    [[nodiscard]] const Record* OfRow(std::size_t row) const
    {
        const std::int32_t record = row < m_recordOfRow.size() ? m_recordOfRow[row] : -1;
        return record < 0 ? nullptr : &m_records[static_cast<std::size_t>(record)];
    }
    [[nodiscard]] std::span<const ScannedCell> CellsOf(const Record& record) const
    {
        return std::span<const ScannedCell>(m_cells).subspan(record.first, record.listed);
    }

private:
    std::vector<std::int32_t> m_recordOfRow;
    std::vector<Record> m_records;
    std::vector<ScannedCell> m_cells;
};
