// The legend's menu commands. Each acts on the selected item's layer and does nothing when the
// item has no setting or the layer has left the map window meanwhile.

#include "legend/CLegend.h"

#include "afx/core/CCmdUI.h"
#include "afx/dialogs/CColorDialog.h"
#include "afx/dialogs/MessageBox.h"
#include "afx/gdi/CClientDC.h"
#include "afx/gdi/CFont.h"
#include "afx/resources/CResourceHandle.h"
#include "basekit/SystemState.h"
#include "basekit/naming/LayerName.h"
#include "basekit/project/CMapLayerSetting.h"
#include "basekit/project/CParameters.h"
#include "basekit/project/CProject.h"
#include "feedsource/IServiceManager.h"
#include "layers/CMapLayerBase.h"
#include "legend/CBSDisplaySettingDlg.h"
#include "legend/CBSSettingDlg.h"
#include "legend/CEventSettingDlg.h"
#include "legend/CFontSizeDlg.h"
#include "legend/COffsetSettingDlg.h"
#include "legend/CRangeSettingDlg.h"
#include "legend/CStyleSetting.h"
#include "legend/LegendMapView.h"
#include "mapmgr/CMapMgr.h"
#include "mapmgr/LayerTypes.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>

namespace {

// The value of g_eSysState under which the delete and offset commands below refuse to run.
constexpr int kReplaying = 3;

// Returns true after it has shown the text, so a caller leaves on true without a message of its
// own. In any other state it shows nothing and returns false.
bool RefusedWhileReplaying(const char* text)
{
    if (g_eSysState != kReplaying)
        return false;
    AfxMessageBox(text, MB_OK | MB_ICONSTOP);
    return true;
}

// The colour dialog from a start colour; false when cancelled.
bool ChooseColour(COLORREF initial, COLORREF& chosen)
{
    CColorDialog dialog(initial);
    if (dialog.DoModal() != IDOK)
        return false;
    // Reached only after OK; a cancelled dialog leaves the caller's variable as it was.
    chosen = dialog.GetColor();
    return true;
}

// Works like ChooseColour, but for a size: false means cancelled, and chosen is then untouched.
bool ChooseSize(int initial, int& chosen)
{
    // Declared before the dialog, so it is destroyed after it and covers the dialog's whole life.
    CResourceHandle resourceHandle;
    CFontSizeDlg dialog(initial);
    if (dialog.DoModal() != IDOK)
        return false;
    chosen = dialog.GetSize();
    return true;
}

}  // namespace

// Fills in the name and setting of the current selection. Callers must test the result, not the
// pointer: setting can be non-null on FALSE, when the layer has gone. TRUE also means that
// Manager() was not null, which is why the commands then use it without a test. The name is left
// alone when there is no setting or no manager.
BOOL CLegend::GetSelectedLayer(CString& layerName, CMapLayerSetting*& setting) const
{
    HTREEITEM item = GetSelectedItem();
    setting = item ? GetItemLayerSetting(item) : nullptr;
    CMapMgr* manager = Manager();
    if (!setting || !manager)
        return FALSE;
    layerName = setting->GetLayerName();
    // A group can outlive its layer for a moment (a removal by the host, a dialog still open).
    return manager->IsLayerInMap(layerName) || manager->FindLayer(layerName) ? TRUE : FALSE;
}

// Manager() is used here without a test, so the caller must know it exists, as OnDeleteLayer does
// from GetSelectedLayer. FALSE covers a refusal during replay and any answer but Yes; otherwise
// the manager's own result is passed on.
BOOL CLegend::DeleteLayerAfterAsking(const CString& layerName)
{
    if (RefusedWhileReplaying("系统正在回放，不能删除图层!"))
        return FALSE;
    CString question = "确定要删除图层“";
    question += layerName;
    question += "”吗？";
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return FALSE;
    return Manager()->RemoveLayerWithLegend(layerName);
}

void CLegend::OnZoomToLayer()
{
    CString name;
    CMapLayerSetting* setting = nullptr;
    if (GetSelectedLayer(name, setting))
        Manager()->ZoomToLayer(name);
}

void CLegend::OnDeleteLayer()
{
    CString name;
    CMapLayerSetting* setting = nullptr;
    if (GetSelectedLayer(name, setting))
        DeleteLayerAfterAsking(name);
}

// The offset arrives in one of two ways: typed in the dialog, when it is stored in the setting and
// applied here, or by the map tool, when the view takes over.
void CLegend::OnOffsetLayer()
{
    if (RefusedWhileReplaying("系统正在回放，不能偏移图层!"))
        return;
    CString name;
    CMapLayerSetting* setting = nullptr;
    if (!GetSelectedLayer(name, setting))
        return;
    CMapMgr* manager = Manager();
    // A layer that is none of these four kinds ends the command without a message.
    if (!manager->IsDataLayer(name) && !manager->IsCoverageLayer(name) && !manager->IsCoverZoneLayer(name) &&
        !manager->IsAutoCoverLayer(name))
        return;
    CResourceHandle resourceHandle;
    COffsetSettingDlg dialog(this);
    dialog.SetOffset(static_cast<int>(setting->GetOffsetX()), static_cast<int>(setting->GetOffsetY()));
    if (dialog.DoModal() != IDOK)
        return;
    // Leaves before the typed numbers are read, so the setting keeps its old offset here.
    if (dialog.IsOffsetByTool()) {
        m_pMapView->OffsetLayerByTool(name);
        return;
    }
    // The dialog ran modally: the layer may have gone while it was open.
    if (!GetSelectedLayer(name, setting))
        return;
    // The lookup above has refreshed both name and setting, so the offset is stored in the setting
    // found after the dialog, not through the earlier pointer.
    int x = 0;
    int y = 0;
    dialog.GetOffset(x, y);
    setting->SetOffsetX(x);
    setting->SetOffsetY(y);
    manager->ApplyLayerSetting(name);
}

// Edits the ranges of the field that the layer is currently rendered by, then brings the map, the
// legend and the services up to date in that order.
void CLegend::OnRangeSetting()
{
    CString name;
    CMapLayerSetting* setting = nullptr;
    if (!GetSelectedLayer(name, setting))
        return;
    // Any render type other than colour takes the size field. The reference is used only before
    // the dialog opens, because the setting behind it may be replaced afterwards.
    const CString& field =
        setting->GetRenderType() == RENDER_BY_COLOR ? setting->GetColorRenderName() : setting->GetSizeRenderName();
    CResourceHandle resourceHandle;
    CRangeSettingDlg dialog(this);
    dialog.SetIEName(g_project->GetIENameByMapName(field));
    // The second lookup runs only after OK, and it renews name and setting for the steps below.
    if (dialog.DoModal() != IDOK || !GetSelectedLayer(name, setting))
        return;
    Manager()->RefreshLayerRenderer(name);
    UpdateLayer(name);
    if (IServiceManager* services = m_pMapView->GetSevMgrPtr()) {
        // The services are told last, when the renderer and the legend already show the new
        // ranges.
        services->SegmentsChanged(GetParamByLayerName(name));
        services->NotifyChange(2);
    }
}

// Common body of the two render commands. No dialog runs in between, so one lookup is enough; the
// setting must hold the new type before the renderer is refreshed.
void CLegend::RenderBy(RenderTypeEnum renderType)
{
    CString name;
    CMapLayerSetting* setting = nullptr;
    if (!GetSelectedLayer(name, setting))
        return;
    setting->SetModifyFlag(true);
    setting->SetRenderType(renderType);
    Manager()->RefreshLayerRenderer(name);
    UpdateLayer(name);
}

void CLegend::OnRenderByColor()
{
    RenderBy(RENDER_BY_COLOR);
}

void CLegend::OnRenderBySize()
{
    RenderBy(RENDER_BY_SIZE);
}

// Greys the command for the type already in use: with RENDER_BY_COLOR set, "by colour" is disabled
// and "by size" enabled. An item without a setting leaves the command's state untouched.
void CLegend::UpdateRenderBy(CCmdUI* pCmdUI, RenderTypeEnum renderType)
{
    HTREEITEM item = GetSelectedItem();
    if (!item) {
        pCmdUI->Enable(FALSE);
        return;
    }
    if (CMapLayerSetting* setting = GetItemLayerSetting(item))
        pCmdUI->Enable(setting->GetRenderType() != renderType);
}

void CLegend::OnUpdateRenderByColor(CCmdUI* pCmdUI)
{
    UpdateRenderBy(pCmdUI, RENDER_BY_COLOR);
}

void CLegend::OnUpdateRenderBySize(CCmdUI* pCmdUI)
{
    UpdateRenderBy(pCmdUI, RENDER_BY_SIZE);
}

// Edits the one class that the selected item stands for. The layer type's row picks the editor;
// the local functions return true only when something was changed, and the repaint and refresh at
// the end depend on that.
void CLegend::OnModifyLegend()
{
    CString name;
    CMapLayerSetting* setting = nullptr;
    if (!GetSelectedLayer(name, setting))
        return;
    HTREEITEM item = GetSelectedItem();
    CMapMgr* manager = Manager();
    const LayerTypeRow& type = GetLayerTypeRow(setting->GetLayerType());
    // The item's data serves both as the segment number and, as decimal text, as the key into the
    // layer's legend table: 7 gives "7". Going through int keeps negative values, so data stored
    // as -1 gives "-1" and not a huge unsigned number.
    const int data = static_cast<int>(static_cast<LPARAM>(GetItemData(item)));
    CString key;
    key.Format("%ld", static_cast<long>(data));

    // Segment edit: the colour or size of one class of the render field's IE, in the project's
    // parameters and then in the system project's.
    const auto editSegment = [&] {
        const bool byColour = setting->GetRenderType() == RENDER_BY_COLOR;
        const CString& field = byColour ? setting->GetColorRenderName() : setting->GetSizeRenderName();
        // byColour is false for every other type too, so the type is tested again here; otherwise
        // an unknown one would be edited as a size.
        if (field.IsEmpty() ||
            (setting->GetRenderType() != RENDER_BY_COLOR && setting->GetRenderType() != RENDER_BY_SIZE))
            return false;
        CParameters* parameters = g_project->GetParameters();
        if (byColour) {
            COLORREF colour = 0;
            if (!ChooseColour(parameters->GetSegmentColorByMapName(field, data), colour))
                return false;
            parameters->SetSegmentColorByMapName(field, data, colour);
            // The system project is optional; without it only the current project's parameters
            // change.
            if (g_sysProject)
                g_sysProject->GetParameters()->SetSegmentColorByMapName(field, data, colour);
        }
        else {
            int size = 0;
            if (!ChooseSize(parameters->GetSegmentSizeByMapName(field, data), size))
                return false;
            parameters->SetSegmentSizeByMapName(field, data, size);
            if (g_sysProject)
                g_sysProject->GetParameters()->SetSegmentSizeByMapName(field, data, size);
        }
        return true;
    };
    // The layer is looked up again after its dialog: it may have gone while the dialog was open.
    using Lookup = std::function<CMapLayerBase*()>;
    // Calls lookup once for the start colour and again after the dialog, since the first pointer
    // may no longer be valid. If the layer has gone, the chosen colour is dropped.
    const auto editColour = [&](const Lookup& lookup) {
        CMapLayerBase* layer = lookup();
        COLORREF colour = 0;
        if (!layer || !ChooseColour(static_cast<COLORREF>(layer->GetLegendColor(key)), colour))
            return false;
        if (!(layer = lookup()))
            return false;
        layer->SetLegendColor(key, static_cast<int>(colour));
        return true;
    };
    // Follows the render type: colour goes to editColour, anything else edits the size with the
    // same double lookup.
    const auto editTable = [&](const Lookup& lookup) {
        if (setting->GetRenderType() == RENDER_BY_COLOR)
            return editColour(lookup);
        CMapLayerBase* layer = lookup();
        int size = 0;
        if (!layer || !ChooseSize(layer->GetLegendSize(key), size))
            return false;
        if (!(layer = lookup()))
            return false;
        layer->SetLegendSize(key, size);
        return true;
    };
    // The layer in the registry of the row's type.
    const auto inTypeRegistry = [&]() -> Lookup {
        // Dereferenced without a test, so a row whose edit is RegistryTable or RegistryColour must
        // name a registry. The other cases never call this.
        const LayerRegistryEnum registry = *type.registry;
        return [manager, registry, name] { return manager->GetRegistryLayer(registry, name); };
    };
    // The name is captured by value, so both lookups of an edit ask for the same layer even if the
    // selection changes.
    const Lookup dataLayer = [manager, name] { return manager->GetLayer(name); };

    // Event edit: the icon of the layer's event.
    const auto editEvent = [&] {
        CMapLayerBase* layer = manager->IsEventLayer(name) ? manager->GetLayer(name) : nullptr;
        if (!layer)
            return false;
        CResourceHandle resourceHandle;
        CEventSettingDlg dialog(this);
        dialog.SetEvent(setting, layer->GetLayerParam());
        return dialog.DoModal() == IDOK;
    };

    // Stays false for LegendEdit::None, a cancelled dialog or a missing layer, and the command
    // then ends without a repaint.
    bool changed = false;
    switch (type.legend.edit) {
    case LegendEdit::Event: changed = editEvent(); break;
    case LegendEdit::Parameter: {
        // A parameter with class breaks keeps its colours and sizes in the project's parameters;
        // any other has them in the layer's own table.
        const bool ranged = g_project->GetIEValueTypeByName(GetParamByLayerName(name)) == IE_VALUE_CLASS_BREAKS;
        changed = ranged ? editSegment() : editTable(dataLayer);
        break;
    }
    case LegendEdit::RegistryTable: changed = editTable(inTypeRegistry()); break;
    // The cell test comes first, so no colour dialog opens for a layer that is not a cell layer.
    case LegendEdit::CellColour: changed = manager->IsCellLayer(name) && editColour(dataLayer); break;
    case LegendEdit::RegistryColour: changed = editColour(inTypeRegistry()); break;
    case LegendEdit::DataColour: changed = editColour(dataLayer); break;
    case LegendEdit::None: break;
    }
    // A modal dialog ran: the layer may have gone meanwhile.
    if (!changed || !GetSelectedLayer(name, setting))
        return;
    // FALSE asks for the rectangle of the whole line, so the swatch beside the text is repainted
    // as well.
    CRect row;
    if (HTREEITEM selected = GetSelectedItem(); selected && GetItemRect(selected, &row, FALSE))
        InvalidateRect(&row);
    // Paints the row at once, before the renderer refresh, instead of waiting for the message
    // loop.
    UpdateWindow();
    setting->SetModifyFlag(true);
    manager->RefreshLayerRenderer(name);
}

// Needs the layer object as well as its setting, because the dialog works on both; a name that
// GetLayer does not find ends the command.
void CLegend::OnChangeRenderType()
{
    CString name;
    CMapLayerSetting* setting = nullptr;
    if (!GetSelectedLayer(name, setting))
        return;
    CMapLayerBase* layer = Manager()->GetLayer(name);
    if (!layer)
        return;
    CResourceHandle resourceHandle;
    CBSSettingDlg dialog(this);
    dialog.SetSettingAndLayer(setting, layer);
    if (dialog.DoModal() != IDOK || !GetSelectedLayer(name, setting))
        return;
    Manager()->RefreshLayerRenderer(name);
    UpdateLayer(name);
    setting->SetModifyFlag(true);
}

// A layer without a cell radius yields an empty optional and no dialog opens. The typed text goes
// through atoi, so text that does not start with a number is passed on as 0. The setting is marked
// modified only if the manager reports success.
void CLegend::OnRadiusSetting()
{
    CString name;
    CMapLayerSetting* setting = nullptr;
    if (!GetSelectedLayer(name, setting))
        return;
    const std::optional<int> radius = Manager()->GetCellLayerRadius(name);
    if (!radius)
        return;
    CResourceHandle resourceHandle;
    CBSDisplaySettingDlg dialog(*radius);
    if (dialog.DoModal() != IDOK || !GetSelectedLayer(name, setting))
        return;
    // The layer is looked up again: it may have gone while the dialog was open.
    if (Manager()->SetCellLayerRadius(name, std::atoi(dialog.m_strRadius.GetString())))
        setting->SetModifyFlag(true);
}

void CLegend::OnProperties()
{
    CString name;
    CMapLayerSetting* setting = nullptr;
    if (!m_pMapView || !GetSelectedLayer(name, setting))
        return;
    // Zeroed first, so copying at most LF_FACESIZE - 1 characters always leaves a terminating
    // null.
    LOGFONT font{};
    strncpy(font.lfFaceName, setting->GetFontName().GetString(), LF_FACESIZE - 1);
    font.lfWeight = FW_NORMAL;
    {
        // The inner block releases the device context before the modal dialog opens.
        CClientDC dc(this);
        // Points to pixels; the minus sign asks for character height rather than cell height. 9
        // points at 96 dpi give MulDiv(9, 96, 72) = 12, so -12.
        font.lfHeight = -MulDiv(setting->GetDefaultSize(), dc.GetDeviceCaps(LOGPIXELSY), 72);
    }
    CResourceHandle resourceHandle;
    CStyleSetting dialog(&font, CF_SCREENFONTS | CF_EFFECTS, nullptr, this);
    dialog.SetLayerSetting(setting);
    // The start colour has to be in place before DoModal reads the structure.
    dialog.m_cf.rgbColors = setting->GetDefaultColor();
    if (dialog.DoModal() != IDOK || !GetSelectedLayer(name, setting))
        return;
    setting->SetModifyFlag(true);
    setting->SetFontName(dialog.m_strFontName);
    setting->SetSymbol(std::atoi(dialog.m_strSymbol.GetString()));
    // The classes already vary one property, so only the other has a default to store: the size
    // when rendering by colour, else the colour. GetSize is in tenths of a point, so 120 is stored
    // as 12, and 105 as 10.
    if (setting->GetRenderType() == RENDER_BY_COLOR)
        setting->SetDefaultSize(dialog.GetSize() / 10);
    else
        setting->SetDefaultColor(dialog.GetColor());
    Manager()->RefreshLayerRenderer(name);
    RedrawNow();
}
