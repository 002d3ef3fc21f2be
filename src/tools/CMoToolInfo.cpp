/*
 * Finds the cell under a click and shows its record in a window that is reused between clicks. The
 * handler searches the map layers for a hit, works out which network the hit layer belongs to, and
 * uses the hit's key to locate the record in that network's cell layer. The window is then filled
 * from that layer's subject, not from the drawn shape. Both the map manager and the global project
 * must be set, or clicks are ignored.
 */
#include "tools/CMoToolInfo.h"

#include "afx/resources/CResourceHandle.h"
#include "basekit/project/CMapLayerSetting.h"
#include "basekit/project/CProject.h"
#include "cells/CCellLayer.h"
#include "cells/CellLayerNames.h"
#include "cells/CellRecordFields.h"
#include "listenkit/IObserver.h"
#include "listenkit/ISubject.h"
#include "mapctl/CMap1Ex.h"
#include "mapctl/MapLayerFunctions.h"
#include "mapmgr/CMapMgr.h"
#include "mapmgr/LayerTypes.h"
#include "molib/control/IMapEvents.h"
#include "molib/control/MousePointers.h"
#include "molib/data/table/ShapeSearch.h"
#include "tools/CDlgToolBaseInfo.h"

#include <cmath>

namespace {
// Share of the shown width used as search radius: a view 8000 map units wide gives 100, so the
// reach follows the zoom.
constexpr double kToleranceShare = 0.0125;
constexpr int kTdScdma = 1;

// Shapes of these types are hit when the point lies inside them; other types are searched by
// distance.
bool IsAreal(long shapeType)
{
    return shapeType == 23 || shapeType == 25 || shapeType == 26;
}
}  // namespace

CMoToolInfo::CMoToolInfo() = default;

CMoToolInfo::~CMoToolInfo()
{
    CResourceHandle resourceHandle;
    // The window is destroyed here while its object still exists; the unique_ptr member deletes
    // the object afterwards.
    if (m_pInfoDlg && m_pInfoDlg->GetSafeHwnd())
        m_pInfoDlg->DestroyWindow();
}

CString CMoToolInfo::GetToolName()
{
    return ToolName();
}

void CMoToolInfo::SetCursor()
{
    SetMapPointer(moLib::MousePointer::Cross);
}

void CMoToolInfo::OnMouseDownInMap(short button, short /*shift*/, long x, long y)
{
    if (button == moLib::MouseButton::Right || m_pMap == nullptr || m_pMapMgr == nullptr || !g_project)
        return;
    const moLib::CMoPoint point = m_pMap->ToMapPoint(static_cast<float>(x), static_cast<float>(y));
    const moLib::CMoRectangle extent = m_pMap->GetExtent();
    if (point.IsEmpty() || extent.IsEmpty())
        return;
    const double tolerance = std::fabs(extent.GetLeft() - extent.GetRight()) * kToleranceShare;
    moLib::CMoLayers& layers = m_pMap->GetLayers();
    moLib::CMoRecordset found;
    CString layerName;
    // The loop ends once layerName is set, so the first layer with a hit wins and later ones are
    // not searched.
    for (short index = 0; index < layers.GetCount() && layerName.IsEmpty(); ++index) {
        if (GetLayerType(layers, index) != 0)
            continue;
        moLib::CMoMapLayer layer(layers.Item(index));
        const CString name = layer.GetName();
        const CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(name);
        // The null test comes first because the later conditions read the setting; a layer the
        // project does not know is skipped.
        if (!setting || name.Left(1) == "~" || !setting->GetLayerVisibility() ||
            !GetLayerTypeRow(setting->GetLayerType()).identifiesCells)
            continue;
        moLib::CMoRecordset records = IsAreal(layer.GetShapeType())
                                          ? layer.SearchShape(point, moLib::moPointInPolygon, "")
                                          : layer.SearchByDistance(point, tolerance, "");
        if (!records.IsEmpty() && !records.GetEOF()) {
            found = records;
            layerName = name;
        }
    }
    if (layerName.IsEmpty())
        return;
    // The network is the clicked layer's own: its name for a cell layer, else its object's.
    int protocol = CellLayerProtocol(layerName);
    // A name that gives no protocol falls back to the layer object's own type, and if that is
    // missing or 0 too, to kTdScdma.
    if (protocol == 0)
        if (CMapLayerBase* object = m_pMapMgr->FindLayer(layerName))
            protocol = object->GetProtocolType();
    if (protocol == 0)
        protocol = kTdScdma;
    // Of several cells within reach, the last in the recordset is the one identified.
    found.MoveLast();
    const int key = CellFieldInt(found.GetFields().Item(CellFieldName("CellSynIndex")));
    CCellLayer* cells = m_pMapMgr->GetCellLayerByProtocol(protocol);
    // Each link of this chain may be null, and a null carries through to subject, so one test
    // below covers them all.
    IObserver* observer = cells ? cells->GetObserver() : nullptr;
    ISubject* subject = observer ? observer->GetSubject() : nullptr;
    // Without the network's cells there is nothing to show.
    if (!subject)
        return;
    // The record is located before the window is filled, since FillCellInfo receives the subject
    // and the protocol but not the key.
    subject->LocateRecord(key);
    if (CDlgToolBaseInfo* window = InfoDlg()) {
        // SW_SHOWNA shows the window without activating it, so the map keeps the focus for further
        // clicks.
        window->ShowWindow(SW_SHOWNA);
        window->FillCellInfo(subject, protocol);
    }
}

CDlgToolBaseInfo* CMoToolInfo::InfoDlg()
{
    CResourceHandle resourceHandle;
    // An object whose window handle is gone is dropped, so that the block below makes a new one.
    if (m_pInfoDlg && !m_pInfoDlg->GetSafeHwnd())
        m_pInfoDlg.reset();
    if (!m_pInfoDlg) {
        auto window = std::make_unique<CDlgToolBaseInfo>(nullptr);
        // On failure the local pointer frees the object and m_pInfoDlg stays null, so the next
        // identified cell tries again.
        if (!window->Create(CDlgToolBaseInfo::IDD, nullptr))
            return nullptr;
        m_pInfoDlg = std::move(window);
    }
    return m_pInfoDlg.get();
}

CString CMoToolInfo::ToolName()
{
    static const CString sToolName("ToolInfo");
    return sToolName;
}

moLib::CMoToolEx* CMoToolInfo::CreateTool()
{
    return new CMoToolInfo;
}
