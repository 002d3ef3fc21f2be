#pragma once
// The pilots a sample heard (each cell's PCCPCH level by channel and code),
// read from a row of the stream's columns: the scanned pilots of a scanner
// stream ("UARFCN_Scan_n", "CellParameterID_Scan_n", "PCCPCH_RSCP_Scan_n",
// n from 1) or the measured neighbours of a UE stream ("NborUARFCN_n",
// "NborCellParameterID_n", "NborPCCPCHRSCP_n", n from 0). Entries without a
// level are left out.

#include "afx/core/CString.h"
#include "feedsource/analysis/StreamSamples.h"

#include <vector>

class IDataStream;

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

    HeardPilotReader(IDataStream& stream, const SampleRows& rows, Source source);

    // Strongest first; equal levels keep the stream's order. Into heard, which is emptied first,
    // so that a reader of many rows reuses its room.
    void Read(std::size_t row, std::vector<HeardPilot>& heard) const;

private:
    struct Entry {
        SampleColumn channel, code, level;
    };
    std::vector<Entry> m_entries;
};
