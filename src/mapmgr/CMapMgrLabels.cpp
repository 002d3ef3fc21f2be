// The layer manager's labels and offsets: label placers on a layer's renderer from its stored
// setting, a managed layer's offset with its reload, and a managed layer rendered again.
#include "mapmgr/CMapMgr.h"

#include "afx/core/CWinApp.h"
#include "afx/core/ProductCaption.h"
#include "basekit/project/CProject.h"
#include "layers/CMapLayerBase.h"
#include "layers/ViewAccess.h"
#include "listenkit/IObserver.h"
#include "mapctl/CMap1Ex.h"
#include "mapmgr/LayerTypes.h"
#include "molib/core/DispatchIds.h"
#include "molib/render/CMoGroupRenderer.h"
#include "molib/render/CMoLabelPlacer.h"

#include <cstdlib>

namespace {

// What the label placer's two kept numeric properties receive.
constexpr short kLabelPlacerProperty8 = 25;
constexpr short kLabelPlacerProperty9 = 0;

// The label font of a setting as a font object's description.
void FillFont(moLib::CMoFont& font, const LOGFONT& logFont)
{
    font.SetCharset(logFont.lfCharSet);
    font.SetName(std::string(afx::FaceNameOf(logFont)).c_str());
    font.SetSize(std::labs(logFont.lfHeight));
    font.SetItalic(logFont.lfItalic);
    font.SetWeight(static_cast<short>(logFont.lfWeight));
    font.SetUnderline(logFont.lfUnderline);
    font.SetStrikethrough(logFont.lfStrikeOut);
}

// A label placer of the setting's field, font and colour over a map of that background.
void SetUpPlacer(moLib::CMoLabelPlacer& placer, const CMapLayerSetting& setting, COLORREF background)
{
    placer.SetField(setting.GetLabelItemName().GetString());
    placer.SetAllowDuplicates(TRUE);
    placer.SetMaskLabels(TRUE);
    placer.SetMaskColor(background);
    placer.SetPlaceAbove(FALSE);
    placer.SetPlaceBelow(FALSE);
    placer.SetPlaceOn(TRUE);
    placer.SetProperty(moLib::kLabelPlacerKeptProperty8, kLabelPlacerProperty8);
    placer.SetProperty(moLib::kLabelPlacerKeptProperty9, kLabelPlacerProperty9);
    moLib::CMoFont font;
    FillFont(font, setting.GetLabelLogFont());
    moLib::CMoTextSymbol text = placer.GetDefaultSymbol();
    text.SetFont(font.GetFontDispatch());
    text.SetVerticalAlignment(moLib::moAlignCenter);
    text.SetHorizontalAlignment(moLib::moAlignCenter);
    text.SetColor(setting.GetLabelColor());
}

// The layer's renderer as a group renderer: a renderer that is no group becomes the first member
// of a new group, so that labels can go on top of it. Empty when no group can be made.
moLib::CMoGroupRenderer GroupRendererOf(const moLib::CMoMapLayer& layer)
{
    moLib::CMoGroupRenderer group(layer.GetRenderer());
    if (!group.IsEmpty() || !group.CreateDispatch("MapObjects2.GroupRenderer"))
        return group;
    if (LPDISPATCH renderer = layer.GetRenderer())
        group.Add(renderer);
    return group;
}

}  // namespace

void CMapMgr::ApplyLabels(const CString& name, BOOL labelled, BOOL refresh)
{
    CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(name);
    if (!setting || !IsMapLayerOnMap(name))
        return;
    const bool managed = IsManagedLayer(name);
    ApplyLabelRenderer(name);
    if (managed)
        ApplyLayerLabels(name);
    setting->SetIsLabeled(labelled);
    moLib::CMap1Ex* map = ViewAccess::GetMapPtr(m_pOwner);
    if (labelled) {
        moLib::CMoLabelPlacer placer;
        if (!placer.CreateDispatch("MapObjects2.LabelPlacer")) {
            CWnd* owner = AfxGetMainWnd() ? AfxGetMainWnd() : ViewAccess::AsWindow(m_pOwner);
            owner->MessageBox("创建LabelPlacer失败！请确认系统已正确安装", kProductCaption, MB_ICONSTOP);
            return;
        }
        SetUpPlacer(placer, *setting, map->GetBackColor());
        moLib::CMoMapLayer layer = GetMapLayer(name);
        moLib::CMoGroupRenderer group = managed ? GroupRendererOf(layer) : moLib::CMoGroupRenderer();
        if (group.IsEmpty()) {
            layer.SetRenderer(placer.GetDispatch());
        }
        else {
            group.Add(placer.GetDispatch());
            layer.SetRenderer(group.GetDispatch());
        }
    }
    if (refresh)
        map->Refresh();
}

void CMapMgr::ApplyLabelRenderer(const CString& name)
{
    moLib::CMoMapLayer layer = GetMapLayer(name);
    if (layer.IsEmpty())
        return;
    if (!IsManagedLayer(name)) {
        layer.SetRenderer(nullptr);
        return;
    }
    moLib::CMoGroupRenderer group(layer.GetRenderer());
    if (group.IsEmpty())
        return;
    for (short index = group.GetCount(); index-- > 0;) {
        if (!moLib::CMoLabelPlacer(group.Item(index)).IsEmpty())
            group.Remove(index);
    }
    layer.SetRenderer(group.GetDispatch());
}

int CMapMgr::ApplyLayerLabels(const CString& name)
{
    CMapLayerBase* layer = GetManagedLayer(name);
    return layer ? layer->ApplyLabels() : 0;
}

void CMapMgr::SetLayerOffset(const CString& name, double x, double y)
{
    CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(name);
    if (!setting)
        return;
    if (!GetLayerTypeRow(setting->GetLayerType()).movable)
        return;
    CMapLayerBase* layer = GetManagedLayer(name);
    if (!layer)
        return;
    double currentX = 0.0;
    double currentY = 0.0;
    layer->GetOffset(currentX, currentY);
    if (currentX == x && currentY == y)
        return;
    ClearLayerSelection(name);
    setting->SetOffsetX(x);
    setting->SetOffsetY(y);
    layer->SetOffset(x, y);
    // The features are made again at the new offset from the subject that feeds the layer.
    if (ISubject* subject = layer->GetObserver()->GetSubject()) {
        try {
            layer->InitData(subject);
        }
        catch (const CString& text) {
            ViewAccess::MessageBox(m_pOwner, text, kProductCaption, MB_ICONERROR);
        }
        layer->ReportWriteFailure();
    }
    ApplyLabels(name, setting->GetIsLabeled(), FALSE);
    ViewAccess::RefreshMap(m_pOwner);
    g_project->SetModifiedFlag(TRUE);
}

void CMapMgr::RefreshLayerRenderer(const CString& name)
{
    if (!IsManagedLayer(name))
        return;
    ClearLayerSelection(name);
    if (CMapLayerBase* layer = GetManagedLayer(name))
        layer->InitRender();
    if (const CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(name))
        ApplyLabels(name, setting->GetIsLabeled(), FALSE);
    ViewAccess::RefreshMap(m_pOwner);
}
