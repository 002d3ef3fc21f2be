#pragma once
// The pilots a sample heard (each cell's PCCPCH level by channel and code),
// read from the stream-view subject's current record: the scanned pilots of a
// scanner stream ("UARFCN_Scan_n", "CellParameterID_Scan_n",
// "PCCPCH_RSCP_Scan_n", n from 1) or the measured neighbours of a UE stream
// ("NborUARFCN_n", "NborCellParameterID_n", "NborPCCPCHRSCP_n", n from 0).
// Entries without a level are left out.

#include "afx/core/CString.h"

#include <vector>

class IDataStream;
class ISubject;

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
    struct Names {
        CString channel, code, level;
    };
    std::vector<Names> m_names;
};
