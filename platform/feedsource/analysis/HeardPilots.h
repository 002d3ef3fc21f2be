#pragma once
// The pilots a sample heard (each cell's PCCPCH level by channel and code),
// read from the stream-view subject's current record: the scanned pilots of a
// scanner stream ("UARFCN_Scan_n", "CellParameterID_Scan_n",
// "PCCPCH_RSCP_Scan_n", n from 1) or the measured neighbours of a UE stream
// ("NborUARFCN_n", "NborCellParameterID_n", "NborPCCPCHRSCP_n", n from 0).
// Entries without a level are left out. HeardPilotColumns reads the same
// pilots straight from the stream's columns, row by row.

#include "afx/core/CString.h"

#include <vector>

class IDataStream;
class ISubject;
class LogColumn;
class LogStreamData;

struct HeardPilot {
    double level;
    int channel;
    int code;

    // "UARFCN/CPI".
    CString Text() const;
};

class HeardPilotReader {
public:
    enum class Source { ScannedPilots, UeNeighbours };

    HeardPilotReader(IDataStream& stream, Source source);

    // Strongest first; equal levels keep the stream's order.
    std::vector<HeardPilot> Read(ISubject& view) const;

private:
    friend class HeardPilotColumns;
    struct Names {
        CString channel, code, level;
    };
    std::vector<Names> m_names;
};

// The reader's pilots of one row of the stream's columns, as Read gives them for that row's
// sample. Reading changes nothing, so several threads may read rows at once.
class HeardPilotColumns {
public:
    HeardPilotColumns(const HeardPilotReader& reader, const LogStreamData& data);

    // Into heard (emptied first, its room kept for the next row).
    void Read(size_t row, std::vector<HeardPilot>& heard) const;

private:
    struct Entry {
        const LogColumn* channel;
        const LogColumn* code;
        const LogColumn* level;
    };
    std::vector<Entry> m_entries;
};
