// The frame's routes of the cell-analysis bar: one row per command with its view operation, the
// ids it records and the condition that enables it besides a cell layer.
#include "frame/CMapFrame.h"

#include "afx/core/CCmdUI.h"
#include "basekit/SystemState.h"
#include "feedsource/IDataStream.h"
#include "feedsource/IServiceManager.h"
#include "mapmgr/CMapMgr.h"
#include "view/CGeopane.h"
#include "view/MapCommandIds.h"

namespace {

using ViewOperation = void (CGeopane::*)();

// Which of the frame's two ids the command sets to its own, after the view's operation.
enum class Records { Nothing, Both };

struct CellAnalysisCommand {
    UINT id;
    ViewOperation operation;
    Records records;
    // The command's own condition of the state; true when it may run.
    bool (*allowed)(CGeopane& view);
};

bool HasTdAndGsmCellLayers(CGeopane& view)
{
    return view.GetMapMgr().HasCellLayer(TDSCDMA) && view.GetMapMgr().HasCellLayer(GSM);
}

// The host's active stream is not an LTE one (a stream the host does not know is none).
bool ActiveStreamIsNotLte(CGeopane& view)
{
    IServiceManager* services = view.GetSevMgrPtr();
    IDataStream* stream = services ? services->GetDataStream(g_strActiveStreamName) : nullptr;
    return !stream || stream->GetProtocolName() != "LTE";
}

// A TD-SCDMA cell layer and an IE layer.
bool HasTdCellsAndIELayer(CGeopane& view)
{
    return view.GetMapMgr().HasCellLayer(TDSCDMA) && view.GetMapMgr().HasIELayer();
}

constexpr CellAnalysisCommand kCellAnalysisCommands[] = {
    {kCmdMapNBorCellVerify, &CGeopane::OnMapNBorCellVerify, Records::Both, &ActiveStreamIsNotLte},
    {kCmdMapLonelyCellVerify, &CGeopane::OnMapLonelyCellVerify, Records::Nothing, &HasTdAndGsmCellLayers},
    {kCmdMapUnilatralCellVerify, &CGeopane::OnMapUnilatralCellVerify, Records::Nothing, &HasTdAndGsmCellLayers},
    {kCmdMapCellAntennaJudge, &CGeopane::OnMapCellAntennaJudge, Records::Both, &HasTdCellsAndIELayer},
};

const CellAnalysisCommand* CommandOf(UINT id)
{
    for (const CellAnalysisCommand& command : kCellAnalysisCommands) {
        if (command.id == id)
            return &command;
    }
    return nullptr;
}

}  // namespace

void CMapFrame::OnMapCellAnalyseTool(UINT id)
{
    const CellAnalysisCommand* command = CommandOf(id);
    if (!m_pGeopane || !command)
        return;
    (m_pGeopane->*command->operation)();
    if (command->records == Records::Both)
        m_nCurToolID = m_nLastAnalyseID = static_cast<int>(id);
}

void CMapFrame::OnUpdateMapCellAnalyseTool(CCmdUI* pCmdUI)
{
    if (m_pGeopane && m_pGeopane->GetScene() == 1) {
        ShowControlBar(&m_wndBaseCellBar, FALSE, FALSE);
        return;
    }
    const CellAnalysisCommand* command = CommandOf(pCmdUI->m_nID);
    if (!m_pGeopane || !command) {
        pCmdUI->Enable(FALSE);
        return;
    }
    pCmdUI->Enable(m_pGeopane->GetMapMgr().HasCellLayer(DOUBLEPROTOCOL) && command->allowed(*m_pGeopane));
    pCmdUI->SetCheck(static_cast<int>(pCmdUI->m_nID) == m_nCurToolID);
}
