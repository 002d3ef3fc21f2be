// The frame's coverage commands: the GIS-analysis bar's cell-cover tool and stream-wide analyses,
// the scanner bar's cell-cover tool modes, and the rules that enable and check them.
#include "frame/CMapFrame.h"

#include "afx/core/CCmdUI.h"
#include "mapmgr/CMapMgr.h"
#include "view/CGeopane.h"
#include "view/MapCommandIds.h"

#include <span>

namespace {

using ViewOperation = void (CGeopane::*)();

// What a command needs: beyond a shown stream, nothing, any cell layer or a cell layer of the
// stream's network; or, for the coverage zones, a stream chosen in the cell-cover bar and any cell
// layer.
enum class Needs { Nothing, AnyCellLayer, StreamCellLayer, ChosenStreamAndCellLayer };

// Whether a command sets the frame's current tool and last analysis ids to its own after the call.
enum class Records { Nothing, Both };

struct CoverageCommand {
    UINT id;
    ViewOperation operation;
    Needs needs;
    Records records = Records::Nothing;
};

constexpr CoverageCommand kGISAnalyseCommands[] = {
    {kCmdMapToolsCellCover, &CGeopane::OnMapToolsCellCover, Needs::AnyCellLayer, Records::Both},
    {kCmdMapToolsFirstCellCover, &CGeopane::OnMapToolsFirstCellCover, Needs::Nothing},
    {kCmdMapToolsSecondCellCover, &CGeopane::OnMapToolsSecondCellCover, Needs::Nothing},
    {kCmdMapToolsValidCellCount, &CGeopane::OnMapToolsValidCellCount, Needs::Nothing},
    {kCmdMapToolsBreakAngle, &CGeopane::OnMapToolsBreakAngle, Needs::StreamCellLayer},
    {kCmdMapToolsExceedCoverage, &CGeopane::OnMapToolsExceedCoverage, Needs::StreamCellLayer},
    {kCmdMapToolsNoMainServCell, &CGeopane::OnMapToolsNoMainServCell, Needs::Nothing},
    {kCmdMapToolsShowAllCellCoverZone, &CGeopane::OnMapToolsShowAllCellCoverZone, Needs::ChosenStreamAndCellLayer},
    {kCmdMapToolsShowSomeCellCoverZone, &CGeopane::OnMapToolsShowSomeCellCoverZone, Needs::ChosenStreamAndCellLayer,
     Records::Both},
};

constexpr CoverageCommand kScannerCommands[] = {
    {kCmdMapToolsScannerCellCoverage, &CGeopane::OnMapToolsScannerCellCoverage, Needs::AnyCellLayer},
    {kCmdMapToolsScannerExceedCoverage, &CGeopane::OnMapToolsScannerExceedCoverage, Needs::AnyCellLayer},
};

const CoverageCommand* FindCommand(std::span<const CoverageCommand> commands, UINT id)
{
    for (const CoverageCommand& command : commands)
        if (command.id == id)
            return &command;
    return nullptr;
}

// GetStreamProtocol's answer for a stream of two technologies.
constexpr int kDoubleProtocolStream = 3;

// The analyses can read the current stream: its network has their fields (a stream the host does
// not know is not ruled out here).
bool IsCoverageNetworkStream(CMapMgr& manager)
{
    return !manager.IsStreamWithoutCoverageFields(manager.GetStreamName());
}

}  // namespace

BOOL CMapFrame::IsAnalysisStreamShown()
{
    if (!m_pGeopane)
        return FALSE;
    CMapMgr& manager = m_pGeopane->GetMapMgr();
    const CString stream = manager.GetStreamName();
    return !stream.IsEmpty() && (manager.HasIELayer() || manager.HasEventLayer()) &&
           manager.GetStreamProtocol(stream) != kDoubleProtocolStream;
}

void CMapFrame::OnMapGISAnalyseTool(UINT id)
{
    const CoverageCommand* command = FindCommand(kGISAnalyseCommands, id);
    if (!command || !m_pGeopane)
        return;
    (m_pGeopane->*command->operation)();
    // Only the tools record themselves, once they are chosen.
    if (command->records == Records::Both)
        m_nCurToolID = m_nLastAnalyseID = static_cast<int>(id);
}

void CMapFrame::OnUpdateMapGISAnalyseTool(CCmdUI* pCmdUI)
{
    const CoverageCommand* command = FindCommand(kGISAnalyseCommands, pCmdUI->m_nID);
    if (command && command->needs == Needs::ChosenStreamAndCellLayer) {
        const BOOL enabled = m_pGeopane && m_pGeopane->GetCurCoverStream() && m_pGeopane->GetMapMgr().HasCellLayer(3);
        pCmdUI->SetCheck(enabled && static_cast<int>(pCmdUI->m_nID) == m_nCurToolID);
        pCmdUI->Enable(enabled);
        return;
    }
    BOOL enabled = command && IsAnalysisStreamShown() && IsCoverageNetworkStream(m_pGeopane->GetMapMgr());
    if (enabled && command->needs != Needs::Nothing) {
        CMapMgr& manager = m_pGeopane->GetMapMgr();
        const int protocol =
            command->needs == Needs::AnyCellLayer ? 3 : manager.GetStreamProtocol(manager.GetStreamName());
        enabled = protocol != 0 && manager.HasCellLayer(protocol);
    }
    const bool current = static_cast<int>(pCmdUI->m_nID) == m_nCurToolID;
    // The check mark comes before the enable state; the tool's only while it can be chosen.
    pCmdUI->SetCheck(current && (enabled || pCmdUI->m_nID != kCmdMapToolsCellCover));
    pCmdUI->Enable(enabled);
}

void CMapFrame::OnMapScannerTool(UINT id)
{
    const CoverageCommand* command = FindCommand(kScannerCommands, id);
    if (!command)
        return;
    m_nCurToolID = m_nLastAnalyseID = static_cast<int>(id);
    if (m_pGeopane)
        (m_pGeopane->*command->operation)();
}

void CMapFrame::OnUpdateMapScannerTool(CCmdUI* pCmdUI)
{
    CMapMgr* manager = m_pGeopane ? &m_pGeopane->GetMapMgr() : nullptr;
    pCmdUI->SetCheck(static_cast<int>(pCmdUI->m_nID) == m_nCurToolID);
    pCmdUI->Enable(manager && !manager->GetStreamName().IsEmpty() && manager->HasCellLayer(3) &&
                   manager->HasIELayer() && IsCoverageNetworkStream(*manager));
}
