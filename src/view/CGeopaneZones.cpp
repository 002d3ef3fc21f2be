// The zone commands of the view: the zone layer, the zone combo box of the frame's zone bar, the
// naming of new zones, deleting and renaming them (with the host's geographic filters), showing
// or hiding them, their export and import.
#include "view/CGeopane.h"

#include "afx/controls/CComboBox.h"
#include "afx/core/ProductCaption.h"
#include "afx/dialogs/CFileDialog.h"
#include "afx/dialogs/MessageBox.h"
#include "afx/frames/CFrameWnd.h"
#include "afx/resources/CResourceHandle.h"
#include "feedsource/IServiceManager.h"
#include "mapctl/CMoToolManager.h"
#include "mapctl/MapFilePath.h"
#include "tools/CMoToolDrawPolygon2.h"
#include "view/MapFrameServices.h"
#include "view/SelectToolByCommand.h"
#include "zones/CNamePolyDlg.h"
#include "zones/CZoneImporter.h"
#include "zones/CZoneLayer.h"
#include "zones/ZoneNames.h"

namespace {
constexpr const char* kZoneLayerFailure = "创建区域图层失败，区域未保存！";
}  // namespace

// Gives null when the parent frame does not implement MapFrameServices or has no zone box, so
// callers test the result before using it.
CComboBox* CGeopane::GetZoneListPtr()
{
    auto* frame = dynamic_cast<MapFrameServices*>(GetParentFrame());
    return frame ? frame->GetZoneComboList() : nullptr;
}

// Can be called repeatedly: an existing layer gives TRUE at once. m_pZoneLayer is set only after
// the open or the creation succeeded, so a failed attempt leaves it null and the next call tries
// again from the start.
BOOL CGeopane::CreateZoneLayer()
{
    if (m_pZoneLayer)
        return TRUE;
    if (!GetSafeHwnd() || !GetMapWnd())
        return FALSE;
    CString path = CMapMgr::GetMapFolder();
    path += CZoneLayer::kZoneFileTitle;
    path += ".shp";
    auto layer = std::make_unique<CZoneLayer>(this);
    BOOL done = layer->SetLayerPath(path);
    // A shapefile already on disk is opened and its zones are listed; without one a new layer is
    // created and the combo box is left as it is.
    if (done && CMapMgr::ShapeFilesExist(path)) {
        done = layer->OpenMapLayer(path);
        if (done) {
            // The member must be set first: InitComboListByZoneLayer returns without doing
            // anything while m_pZoneLayer is null.
            m_pZoneLayer = std::move(layer);
            InitComboListByZoneLayer();
            m_pZoneLayer->InitRender();
            m_map.Refresh();
        }
    }
    else if (done) {
        done = layer->CreateMapLayer();
        if (done)
            m_pZoneLayer = std::move(layer);
    }
    return done;
}

// The keys are combo box positions, which shift with an insertion or deletion, so the map is
// rebuilt whole after such a change. With A, B, C at 0, 1, 2, deleting A moves B to key 0. Without
// a combo box the map ends up empty.
void CGeopane::RebuildZoneNames()
{
    m_mapZoneNames.clear();
    CComboBox* combo = GetZoneListPtr();
    if (!combo)
        return;
    for (int i = 0; i < combo->GetCount(); ++i)
        combo->GetLBText(i, m_mapZoneNames[i]);
}

void CGeopane::RenderZonesIfShown()
{
    if (m_bShowZones && m_pZoneLayer)
        m_pZoneLayer->InitRender();
}

// Appends to whatever the box already holds, so a caller that reloads the zones empties it first,
// as OnMapToolsImportZone does.
void CGeopane::InitComboListByZoneLayer()
{
    CComboBox* combo = GetZoneListPtr();
    if (!m_pZoneLayer || !combo)
        return;
    moLib::CMoRecordset records = m_pZoneLayer->GetMapLayer().GetRecords();
    if (!records.IsEmpty()) {
        // Fetched once before the loop; its value follows the record the set stands on.
        const moLib::CMoField field = records.GetFields().Item(CZoneLayer::kZoneField);
        for (records.MoveFirst(); !records.GetEOF(); records.MoveNext())
            combo->AddString(field.GetValueAsString());
    }
    // Must come before m_mapZoneNames[0] is read, since operator[] on a missing key would insert
    // an empty name.
    RebuildZoneNames();
    if (combo->GetCount() > 0) {
        combo->SetCurSel(0);
        m_pZoneLayer->SetCurrentZone(m_mapZoneNames[0]);
    }
}

void CGeopane::OnMapToolsSelectZone()
{
    // AddZoneFromTool takes the finished polygon back from this same tool class.
    SelectToolByCommand<CMoToolDrawPolygon2>(TRUE);
}

void CGeopane::AddZoneFromTool()
{
    auto* tool = dynamic_cast<CMoToolDrawPolygon2*>(m_map.GetToolManager()->GetCurTool());
    // When another tool is current the polygon is a default one that tests false, and neither
    // branch below runs.
    const moLib::CMoPolygon polygon = tool ? tool->GetPolygon() : moLib::CMoPolygon();
    // A zone is kept in the zone layer: it is made now when the host has not asked for it yet,
    // and a polygon that cannot be kept is refused before it is named.
    if (polygon && !CreateZoneLayer()) {
        MessageBox(kZoneLayerFailure, kProductCaption, MB_ICONERROR);
    }
    else if (polygon) {
        CResourceHandle resourceHandle;
        CNamePolyDlg dialog(&m_mapZoneNames, this);
        // Cancelling the dialog leaves the names, the combo box and the zones as they were, though
        // a zone layer made just above stays.
        if (dialog.DoModal() == IDOK) {
            const CString name = dialog.GetName();
            // AddString returns the position the item landed on, which in a sorted box need not be
            // the last. Later items may have moved, hence the rebuild of the names that follows.
            if (CComboBox* combo = GetZoneListPtr())
                combo->SetCurSel(combo->AddString(name));
            RebuildZoneNames();
            m_pZoneLayer->AddZone(name, polygon);
            m_pZoneLayer->SetCurrentZone(name);
            RenderZonesIfShown();
            m_map.Refresh();
        }
    }
    // Reached on all paths, also after a failure or a cancelled dialog.
    m_map.RefreshTrackingLayer();
}

void CGeopane::MoveZoneLayerToTop()
{
    if (!m_pZoneLayer)
        return;
    const int index = m_map.GetLayerIndex(m_pZoneLayer->GetMapLayer().GetDispatch());
    // Only a move draws the layers again; that drawing finds the zone layer on top and stops.
    if (index <= 0)
        return;
    m_map.GetLayers().MoveToTop(static_cast<short>(index));
    m_map.Refresh();
}

void CGeopane::OnMapToolsCBNSelPolygon()
{
    CComboBox* combo = GetZoneListPtr();
    if (combo && m_pZoneLayer) {
        CString name;
        const int item = combo->GetCurSel();
        // With nothing selected, name stays empty and is passed on like that.
        if (item != CB_ERR)
            combo->GetLBText(item, name);
        m_pZoneLayer->SetCurrentZone(name);
    }
    RenderZonesIfShown();
    m_map.Refresh();
}

void CGeopane::OnMapToolsShowZone()
{
    if (m_pZoneLayer) {
        // The flag flips only when there is a layer, so it stays in step with the layer's
        // visibility. The renderer is renewed just on the way to shown, because RenderZonesIfShown
        // tests the flag.
        m_bShowZones = !m_bShowZones;
        m_pZoneLayer->GetMapLayer().SetVisible(m_bShowZones ? TRUE : FALSE);
        RenderZonesIfShown();
    }
    m_map.Refresh();
}

// Works on the text in the box's edit field, not on the selected item; text that matches no item
// ends the command with nothing changed.
void CGeopane::OnMapToolsDeleteZone()
{
    CComboBox* combo = GetZoneListPtr();
    if (!combo)
        return;
    CString typed;
    combo->GetWindowText(typed);
    const int item = combo->FindStringExact(-1, typed);
    if (item == CB_ERR)
        return;
    // The zone is the item found, whose name may differ from the typed text in letter case.
    CString name;
    combo->GetLBText(item, name);
    // The question appears only when a filter uses the zone. It comes before the first change, so
    // answering no leaves filters, layer and list intact.
    if (m_pServiceMgr && m_pServiceMgr->IsZoneUsedByFilter(name) &&
        AfxMessageBox("删除该区域,与之关联的地理化过滤也将被删除.\r\n是否继续?", MB_YESNO | MB_ICONEXCLAMATION) == IDNO)
        return;
    if (m_pServiceMgr)
        m_pServiceMgr->DeleteZoneFilters(name);
    if (m_pZoneLayer)
        m_pZoneLayer->DeleteZone(name);
    combo->DeleteString(static_cast<UINT>(item));
    // The selection goes to the item before the deleted one: deleting item 2 selects 1, and
    // deleting item 0 selects the new item 0.
    combo->SetCurSel(item > 0 ? item - 1 : 0);
    if (m_pZoneLayer) {
        CString current;
        combo->GetWindowText(current);
        m_pZoneLayer->SetCurrentZone(current);
    }
    RebuildZoneNames();
    RenderZonesIfShown();
    m_map.Refresh();
}

// index is a combo box position and must be a key of m_mapZoneNames; an unknown one is ignored, as
// is an unchanged name.
void CGeopane::UpdateZoneName(int index, const CString& name)
{
    CComboBox* combo = GetZoneListPtr();
    const auto found = m_mapZoneNames.find(index);
    if (!combo || found == m_mapZoneNames.end())
        return;
    const CString old = found->second;
    if (name == old)
        return;
    // Another zone's name, or one that cannot be a zone name, is refused; the old text returns.
    const int clash = combo->FindStringExact(-1, name);
    // Declared outside the branch because refusal may point into its buffer until the message box
    // has been shown.
    CString exists;
    const char* refusal = nullptr;
    // FindStringExact ignores letter case, so changing "abc" to "ABC" finds the item itself. A
    // clash at the same index is therefore no duplicate, and the name goes on to ZoneNameRefusal.
    if (clash != CB_ERR && clash != index) {
        exists.Format("区域%s已存在", name.GetString());
        refusal = exists.GetString();
    }
    else {
        refusal = ZoneNameRefusal(name);
    }
    if (refusal) {
        MessageBox(refusal, kProductCaption, MB_ICONERROR);
        combo->SetWindowText(old);
        return;
    }
    // Compared before the rename, while the layer still holds the zone under its old name.
    const bool wasCurrent = m_pZoneLayer && m_pZoneLayer->GetCurrentZone() == old;
    if (m_pZoneLayer)
        m_pZoneLayer->RenameZone(old, name);
    // A combo box cannot change an item's text in place, so the item is deleted and added again.
    // It may land at another position, which is why the returned index is selected and the names
    // are rebuilt.
    combo->DeleteString(static_cast<UINT>(index));
    combo->SetCurSel(combo->AddString(name));
    if (m_pServiceMgr)
        m_pServiceMgr->RenameZoneFilters(old, name);
    RebuildZoneNames();
    // The highlight stays on the zone it was on.
    if (wasCurrent) {
        m_pZoneLayer->SetCurrentZone(name);
        RenderZonesIfShown();
        m_map.Refresh();
    }
}

void CGeopane::OnMapToolsExportZone()
{
    if (!m_pZoneLayer)
        return;
    CFileDialog dialog(FALSE, "*.shp", nullptr, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_ENABLESIZING,
                       "图层文件(*.shp)|*.shp||", this);
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    const CString extension = dialog.GetFileExt();
    // The extension of the chosen path picks the format, in either letter case; one that is
    // neither shp nor tab exports nothing.
    if (extension.CompareNoCase("shp") == 0)
        m_mapMgr.ExportLayerToShapefile(m_pZoneLayer.get(), path, TRUE);
    else if (extension.CompareNoCase("tab") == 0)
        m_mapMgr.ExportLayerToTab(m_pZoneLayer.get(), path, TRUE);
}

void CGeopane::OnMapToolsImportZone()
{
    CZoneImporter importer(this);
    if (!importer.Run())
        return;
    if (CComboBox* combo = GetZoneListPtr()) {
        // Zones that the import replaced lose their filters; a purely appending import keeps the
        // existing ones.
        if (importer.GetResultKind() != CZoneImporter::kAppended && m_pServiceMgr)
            for (const CString& name : importer.GetReplacedNames())
                m_pServiceMgr->DeleteZoneFilters(name);
        // Emptied because InitComboListByZoneLayer below appends the layer's whole list, which
        // would otherwise show old zones twice.
        combo->ResetContent();
    }
    // Cleared here as well, since InitComboListByZoneLayer returns before its own rebuild when
    // there is no layer or no combo box.
    m_mapZoneNames.clear();
    InitComboListByZoneLayer();
    RenderZonesIfShown();
    m_map.Refresh();
    OnMapToolsGlobal();
}
