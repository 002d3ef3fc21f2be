// The IE layer's samples: loading the subject, which sample becomes a point, following the host's
// current sample and reporting the one selected on the layer back to the host.
#include "drivetest/CIELayer.h"

#include "afx/window/CWnd.h"
#include "basekit/SystemState.h"
#include "basekit/config/CSystemConfig.h"
#include "basekit/project/CProject.h"
#include "feedsource/IDataStream.h"
#include "layers/CLayerObserver.h"
#include "layers/LayerManagerServices.h"
#include "layers/ViewAccess.h"
#include "listenkit/ISubject.h"
#include "molib/data/table/ShapeSearch.h"

namespace {

bool IsTextKind(int memType)
{
    return memType == IE_MEM_TEXT || memType == IE_MEM_FIXED_TEXT;
}

}  // namespace

void CIELayer::InitData(ISubject* subject)
{
    if (!subject || GetMapLayer().IsEmpty())
        return;
    // Checked before anything is deleted: without its definition the layer keeps what it shows.
    CIEItem* item = g_project->GetIEByName(GetLayerParam());
    if (!item) {
        ShowError("参数\"" + GetLayerParam() + "\"在项目中没有定义，图层\"" + m_strLayerName + "\"无法显示！");
        return;
    }
    // The layer's parameter is fixed by its name: its definition is the same whatever the load does.
    m_pIEItem = item;
    m_strIEName = GetLayerParam();
    if (!LoadSubjectPoints(subject, kMapDataCaption))
        return;
    // Samples were there but none could be placed: the user learns why the layer stays empty.
    if (subject->GetRecordCount() > 0 && m_featureIndex.IsEmpty())
        ShowError("图层\"" + m_strLayerName + "\"没有可显示的采样点：采样点缺少有效位置或参数\"" + m_strIEName +
                  "\"的值。");
    LayerManagerServices& manager = ViewAccess::GetMapMgr(m_pView);
    if (manager.GetStreamIELayerName() == m_strLayerName)
        manager.RemoveAllLineCell();
    ClearLineCache();
}

void CIELayer::AddRecord(moLib::CMoRecordset& records, moLib::CMoFields& fields, ISubject* subject)
{
    double value = -255.0;
    if (m_pIEItem && IsTextKind(m_pIEItem->m_nMemType)) {
        // Values held as text have no range to test.
        CString text;
        if (!GetFieldText(subject, m_strIEName, text))
            return;
    }
    else {
        if (!GetFieldDouble(subject, m_strIEName, value))
            return;
        if (m_pIEItem && value != -255.0 && (value > m_pIEItem->m_dMax || value < m_pIEItem->m_dMin))
            return;
    }
    if (subject->GetCurMessageID() < 0)
        return;
    if (value == -255.0 && !g_systemConfig.GetOtherOption().bShowOutOfRange && m_pIEItem &&
        !IsTextKind(m_pIEItem->m_nMemType))
        return;
    CMapLayerBase::AddRecord(records, fields, subject);
}

long CIELayer::ExpectedPoints(ISubject* subject)
{
    return subject->GetRecordCount();
}

void CIELayer::InitRender()
{
    RenderAsSettingSays();
}

void CIELayer::ClearLineCache()
{
    CMapLayerBase::ClearLineCache();
    m_mapBestLineCache.clear();
}

void CIELayer::UpdatePosition(ISubject* subject)
{
    if (!subject)
        return;
    ViewAccess::GetMapMgr(m_pView).SetStreamName(StreamNameOf(subject));
    if (FollowsHostRecord())
        ShowCurrentRecord(subject);
}

int CIELayer::LocateByMessageID(double, double)
{
    return TellHostOfPointSelection();
}
