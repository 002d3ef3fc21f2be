#pragma once
// An analysis run on a map window as the user runs it: its stream made current, then the analysis
// shown (as by the host's menu 分析) or the map window's command sent (its toolbar button) and, for a
// command whose tool picks a cell, that TD-SCDMA cell clicked.

#include <QApplication>

#include "QuillMainWindow.h"
#include "QuillSession.h"
#include "basekit/naming/ProtocolNames.h"

struct MapAnalysisRun {
    int type;  // the type of the layer the run shows
    const char* stream;  // made current first; "" for none
    UINT command;  // kShowAnalysis: the host shows the analysis of the type
    int clicked;  // the cell that the command's tool clicks, 0 for none
};

inline constexpr UINT kShowAnalysis = 0;

// Empty when the run went through, else what went wrong.
inline CString RunMapAnalysis(QuillMainWindow& window, const CString& map, const MapAnalysisRun& run)
{
    CString error;
    if (*run.stream && !window.ActivateStream(map, run.stream, &error))
        return error;
    if (run.command == kShowAnalysis ? !window.ShowAnalysis(map, run.stream, run.type, &error)
                                     : !window.SendMapCommand(map, run.command))
        return error.IsEmpty() ? CString("the command did not run") : error;
    const CellNetwork& td = *QuillSession::CellNetworkOf(Protocol::kTdScdma);
    if (run.clicked && !window.ClickCell(map, td, run.clicked, -255, 0, &error))
        return error;
    QApplication::processEvents();
    return CString();
}
