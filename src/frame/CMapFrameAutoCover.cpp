// The frame's auto-cover bar: the seven problem categories and the verify tool.
#include "frame/CMapFrame.h"

#include "afx/core/CCmdUI.h"
#include "basekit/SystemState.h"
#include "feedsource/IDataStream.h"
#include "feedsource/IServiceManager.h"
#include "mapmgr/CMapMgr.h"
#include "view/CGeopane.h"
#include "view/MapCommandIds.h"

namespace {

// The indoor scene, where the bar does nothing.
constexpr char kIndoorScene = 1;

}  // namespace

// The category comes from the id's offset in its command range, so the command ids and the layer
// types starting at MapLayerAutoWeakCover must stay in the same order. The third id, for instance,
// has offset 2 and gives MapLayerAutoWeakCover + 2. Neither of the frame's tool ids changes here.
void CMapFrame::OnMapToolAutoCover(UINT id)
{
    if (m_pGeopane)
        m_pGeopane->UseAutoCoverTool(
            static_cast<MapLayerTypeEnum>(MapLayerAutoWeakCover + static_cast<int>(id - kCmdMapToolAutoCoverFirst)));
}

void CMapFrame::OnUpdateMapToolAutoCover(CCmdUI* pCmdUI)
{
    BOOL enabled = FALSE;
    IServiceManager* services = m_pGeopane ? m_pGeopane->GetSevMgrPtr() : nullptr;
    // The command stays disabled when there is no view, no service manager or no active stream
    // name; a name the host can't resolve gives a null stream and ends the same way.
    if (services && m_pGeopane->GetScene() != kIndoorScene && !g_strActiveStreamName.IsEmpty()) {
        const IDataStream* stream = services->GetDataStream(g_strActiveStreamName);
        enabled = stream && (stream->GetProtocolName() == "TD-SCDMA" || stream->GetProtocolName() == "LTE");
    }
    pCmdUI->Enable(enabled);
}

void CMapFrame::OnMapToolAutoCoverVerify()
{
    if (!m_pGeopane)
        return;
    m_pGeopane->UseAutoCoverVerifyTool();
    // Set only after the view's call, and not at all without a view, so the previous tool then
    // remains current.
    m_nCurToolID = m_nLastAnalyseID = static_cast<int>(kCmdMapToolAutoCoverVerify);
}

void CMapFrame::OnUpdateMapToolAutoCoverVerify(CCmdUI* pCmdUI)
{
    const BOOL enabled =
        m_pGeopane && m_pGeopane->GetScene() != kIndoorScene && m_pGeopane->GetMapMgr().HasAutoCoverLayer();
    pCmdUI->Enable(enabled);
    // Tying the mark to enabled clears it once the last problem layer is gone, even though
    // m_nCurToolID still holds this id.
    pCmdUI->SetCheck(enabled && m_nCurToolID == static_cast<int>(kCmdMapToolAutoCoverVerify));
}
