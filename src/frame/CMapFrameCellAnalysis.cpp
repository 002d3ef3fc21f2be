// The frame's routes of the cell-analysis bar: one row per command with its view operation, the
// ids it records and the condition that enables it besides a cell layer.
#include "frame/CMapFrame.h"

#include "afx/core/CCmdUI.h"
#include "basekit/SystemState.h"
#include "basekit/project/CProject.h"
#include "feedsource/IDataStream.h"
#include "feedsource/IServiceManager.h"
#include "mapmgr/CMapMgr.h"
#include "view/CGeopane.h"
#include "view/MapCommandIds.h"

#include <utility>

namespace {

// The view's operation of a command, with the frame's last analysis id.
using ViewOperation = void (*)(CGeopane& view, int lastAnalysisID);

template <void (CGeopane::*Operation)()>
void Run(CGeopane& view, int)
{
    (view.*Operation)();
}

// The cell verify tool picks from the code verification layer of the last code verification
// command, when that was the last analysis.
void RunCellVerify(CGeopane& view, int lastAnalysisID)
{
    static constexpr std::pair<UINT, MapLayerTypeEnum> kVerifications[] = {
        {kCmdMapFreqAndCodeVerify, MapLayerFreqAndCPIVerify},
        {kCmdMapFreqAndDownCodeVerify, MapLayerFreqAndDownCPIVerify},
        {kCmdMapFreqAndCustomCodeVerify, MapLayerFreqAndCustomCPIVerify},
        {kCmdMapSameCodeVerify, MapLayerSameCodeVerify},
    };
    for (const auto& [id, type] : kVerifications) {
        if (static_cast<int>(id) == lastAnalysisID) {
            view.OnMapCellVerify(true, type);
            return;
        }
    }
    view.OnMapCellVerify(false, MapLayerNoVerifyLayer);
}

// Which of the frame's two ids the command sets to its own, after the view's operation.
enum class Records { Nothing, Current, Both };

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

bool HasTdOrLteCellLayer(CGeopane& view)
{
    return view.GetMapMgr().HasCellLayer(TDSCDMA) || view.GetMapMgr().HasCellLayer(LTE);
}

// The project defines custom code groups.
bool HasTdCellLayerAndCodeGroups(CGeopane& view)
{
    return view.GetMapMgr().HasCellLayer(TDSCDMA) && g_project->IsCustomCodeGroup();
}

bool HasTdCellLayerAndNeighbourOptimisation(CGeopane& view)
{
    return view.GetMapMgr().HasCellLayer(TDSCDMA) && view.GetMapMgr().HasNeighborOptimizeLayer();
}

bool Always(CGeopane&)
{
    return true;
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

using G = CGeopane;
using R = Records;

constexpr CellAnalysisCommand kCellAnalysisCommands[] = {
    {kCmdMapNBorCellVerify, &Run<&G::OnMapNBorCellVerify>, R::Both, &ActiveStreamIsNotLte},
    {kCmdMapLonelyCellVerify, &Run<&G::OnMapLonelyCellVerify>, R::Nothing, &HasTdAndGsmCellLayers},
    {kCmdMapUnilatralCellVerify, &Run<&G::OnMapUnilatralCellVerify>, R::Nothing, &HasTdAndGsmCellLayers},
    {kCmdMapFreqAndCodeQuery, &Run<&G::OnMapFreqAndCodeQuery>, R::Nothing, &HasTdOrLteCellLayer},
    {kCmdMapFreqAndCodeVerify, &Run<&G::OnMapFreqAndCodeVerify>, R::Both, &HasTdOrLteCellLayer},
    {kCmdMapFreqAndDownCodeQuery, &Run<&G::OnMapFreqAndDownCodeQuery>, R::Nothing, &HasTdOrLteCellLayer},
    {kCmdMapFreqAndDownCodeVerify, &Run<&G::OnMapFreqAndDownCodeVerify>, R::Both, &HasTdOrLteCellLayer},
    {kCmdMapFreqAndCustomCodeVerify, &Run<&G::OnMapFreqAndCustomCodeVerify>, R::Both, &HasTdCellLayerAndCodeGroups},
    {kCmdMapFreqAndCustomCodeQuery, &Run<&G::OnMapFreqAndCustomCodeQuery>, R::Nothing, &HasTdCellLayerAndCodeGroups},
    {kCmdMapSameCodeQuery, &Run<&G::OnMapSameCodeQuery>, R::Nothing, &HasTdOrLteCellLayer},
    {kCmdMapSameCodeVerify, &Run<&G::OnMapSameCodeVerify>, R::Both, &HasTdOrLteCellLayer},
    {kCmdMapNBorCellOptimization, &Run<&G::OnMapNBorCellOptimization>, R::Both,
     &HasTdCellLayerAndNeighbourOptimisation},
    {kCmdMapCellVerify, &RunCellVerify, R::Current, &Always},
    {kCmdMapTDGSMNCellVerify, &Run<&G::OnMapTDGSMNCellVerify>, R::Both, &HasTdAndGsmCellLayers},
    {kCmdMapTDGSMNCellQuery, &Run<&G::OnMapTDGSMNCellQuery>, R::Nothing, &HasTdAndGsmCellLayers},
    {kCmdMapCellAntennaJudge, &Run<&G::OnMapCellAntennaJudge>, R::Both, &HasTdCellsAndIELayer},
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
    command->operation(*m_pGeopane, m_nLastAnalyseID);
    if (command->records != Records::Nothing)
        m_nCurToolID = static_cast<int>(id);
    if (command->records == Records::Both)
        m_nLastAnalyseID = static_cast<int>(id);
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
    const bool current = static_cast<int>(pCmdUI->m_nID) == m_nCurToolID;
    // A custom-group tool whose groups were switched off gives way to the select tool.
    const bool customGroup =
        pCmdUI->m_nID == kCmdMapFreqAndCustomCodeVerify || pCmdUI->m_nID == kCmdMapFreqAndCustomCodeQuery;
    if (current && customGroup && !g_project->IsCustomCodeGroup()) {
        pCmdUI->SetCheck(FALSE);
        m_nCurToolID = static_cast<int>(kCmdMapToolsArrow);
        m_pGeopane->OnMapToolsArrow();
        return;
    }
    pCmdUI->SetCheck(current);
}
