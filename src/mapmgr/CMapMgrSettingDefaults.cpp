// The default settings of new layers, one maker per kind of layer. Every maker stores a setting
// only for a layer on the map whose map layer exists and that has no setting yet; what a maker
// does not set keeps the record's own defaults.
#include "mapmgr/CMapMgr.h"

#include "autocover/CAutoCoverLayer.h"
#include "basekit/project/CProject.h"
#include "checks/CCellCheckLayer.h"
#include "checks/CheckLayerNames.h"
#include "layers/CMapLayerBase.h"
#include "molib/symbols/CMoSymbol.h"

namespace {

// Font, symbol and size are given to every new setting before the maker's own values, images
// included, so a maker can replace them.
constexpr const char* kMarkerFont = "ESRI Geometric Symbols";
constexpr int kMarkerSymbol = 35;
constexpr int kMarkerSize = 8;
// Replaces the common size of 8 for site value layers.
constexpr int kSiteValueMarkerSize = 7;
// Set together with the labels, so it reaches the cell, check and neighbour advice layers.
constexpr double kCellRadius = 100.0;
// An image has no symbol of its own: its setting's colour is white.
constexpr COLORREF kImageColour = 0xFFFFFF;
// The normal weight on the LOGFONT scale, where bold is 700.
constexpr LONG kNormalWeight = 400;

CString MapNameOf(const char* ieName)
{
    return g_project->GetMapNameByIEName(ieName);
}

// Looks at the last four characters only and ignores case: "Cells_gsm" passes, "Cells_GSM_2" does
// not. CellCodeField below tests differently, anywhere in the name and with case.
bool EndsWithGsm(const CString& name)
{
    return name.Right(4).CompareNoCase("_GSM") == 0;
}

// The field a cell layer labels its cells with, told by the technology in its name.
const char* CellCodeField(const CString& name)
{
    // A name with none of the suffixes is taken as TD-SCDMA and labelled by its cell parameter.
    if (name.Find("_GSM") >= 0)
        return "BSIC";
    if (name.Find("_WCDMA") >= 0 || name.Find("_CDMA") >= 0 || name.Find("_LTE") >= 0)
        return "CellName";
    return "CellParameterID";
}

// The cell labels of the cell and check layers: the map name of one field in "CUST_LABEL".
void LabelCellsBy(CMapLayerSetting& setting, const CString& mapName, BOOL labelled)
{
    // The flag only switches the labels on or off; the label field, the custom label and the
    // radius are stored in both cases.
    setting.SetIsLabeled(labelled);
    setting.SetLabelItemName(CMapLayerBase::kLabelField);
    setting.SetCustomLabel({mapName});
    setting.SetBSRadius(kCellRadius);
}

// The IE and mark layers: classes by colour and size of the layer's IE, at an automatic offset.
void ClassByParameter(CMapMgr& manager, CMapLayerSetting& setting, const CMapLayerBase& layer)
{
    // One field drives both colour and size. It is the map name of the IE that the layer object
    // reports, which is why the callers need the object and not just the layer's name.
    const CString field = g_project->GetMapNameByIEName(layer.GetLayerParam());
    setting.SetRenderType(RENDER_BY_COLOR);
    setting.SetColorRenderName(field);
    setting.SetSizeRenderName(field);
    double x = 0.0;
    double y = 0.0;
    // This runs while the setting is still being filled, so the project holds no setting under
    // this name yet when the offset is worked out.
    manager.CalcAutoOffset(setting.GetLayerName(), x, y);
    setting.SetOffsetX(x);
    setting.SetOffsetY(y);
}

}  // namespace

// The way in for vector layers: checks that the map layer exists, then lets StoreNewLayerSetting
// do the storing. Returns 1 when a setting was stored and 0 otherwise.
int CMapMgr::MakeLayerSetting(const CString& name, MapLayerTypeEnum type, bool saveIndexes,
                              const std::function<void(CMapLayerSetting&)>& fill)
{
    const moLib::CMoMapLayer layer = IsLayerInMap(name) ? GetMapLayer(name) : moLib::CMoMapLayer();
    if (layer.IsEmpty())
        return 0;
    // The new setting takes over the visibility the layer has on the map at this moment. The
    // nested function refers to locals of this call, which is sound because it runs before the
    // call returns.
    return StoreNewLayerSetting(name, type, layer.GetVisible(), saveIndexes, [&](CMapLayerSetting& setting) {
        // The symbol's colour goes in before the maker's own values, so a maker can still override
        // it. A layer without a symbol keeps the record's default colour.
        if (const moLib::CMoSymbol symbol(layer.GetSymbol()); !symbol.IsEmpty())
            setting.SetDefaultColor(symbol.GetColor());
        fill(setting);
    });
}

// Stores a setting for a layer whose existence the caller has checked. The order is common
// defaults, then the maker's values, then the file path, then the project.
int CMapMgr::StoreNewLayerSetting(const CString& name, MapLayerTypeEnum type, BOOL visible, bool saveIndexes,
                                  const std::function<void(CMapLayerSetting&)>& fill)
{
    // An existing setting is never overwritten, so these makers can be called again for a layer
    // without losing what was stored.
    if (g_project->GetMapLayerSettingByName(name))
        return 0;
    CMapLayerSetting setting(name, type);
    setting.SetLayerVisibility(visible);
    setting.SetFontName(kMarkerFont);
    setting.SetSymbol(kMarkerSymbol);
    setting.SetDefaultSize(kMarkerSize);
    // Runs after the common defaults so that its values win; site value layers, for example, turn
    // the size 8 into 7.
    fill(setting);
    setting.SetFilePath(GetLayerFilePath(name));
    g_project->AddMapLayerSetting(setting);
    // Comes after the setting has been added, so the project already holds the new layer when the
    // indexes are saved.
    if (saveIndexes)
        SaveAllLayerIndexes();
    return 1;
}

// Images do not go through MakeLayerSetting, since they are fetched with GetImageLayer and have no
// symbol to take a colour from. They go straight to the storing step, without saving the indexes.
int CMapMgr::InitImageLayerSetting(const CString& name, MapLayerTypeEnum type)
{
    const moLib::CMoImageLayer image = IsLayerInMap(name) ? GetImageLayer(name) : moLib::CMoImageLayer();
    if (image.IsEmpty())
        return 0;
    return StoreNewLayerSetting(name, type, image.GetVisible(), false, [](CMapLayerSetting& setting) {
        setting.SetRenderType(RENDER_NONE);
        setting.SetDefaultColor(kImageColour);
        setting.SetLayerSelected(0);
    });
}

// For layers without classes: one look for all features, and not selected.
int CMapMgr::InitPlainLayerSetting(const CString& name, MapLayerTypeEnum type)
{
    return MakeLayerSetting(name, type, true, [](CMapLayerSetting& setting) {
        setting.SetRenderType(RENDER_NONE);
        setting.SetLayerSelected(0);
    });
}

int CMapMgr::InitNetLineLayerSetting(const CString& name, MapLayerTypeEnum type)
{
    return MakeLayerSetting(name, type, true, [](CMapLayerSetting& setting) {
        setting.SetRenderType(RENDER_BY_COLOR);
        // The field name is used as it stands here, without the lookup of a map name that the cell
        // layers make.
        setting.SetColorRenderName("PCCPCHRSCP");
        setting.SetLayerSelected(0);
    });
}

// Unlike the plain layers, this neither saves the layer indexes nor sets the selected state, which
// keeps the record's default.
int CMapMgr::InitLogTraceLayerSetting(const CString& name, MapLayerTypeEnum type)
{
    return MakeLayerSetting(name, type, false, [](CMapLayerSetting& setting) { setting.SetRenderType(RENDER_NONE); });
}

// Shared by the layers whose object names its own value fields: the first field gives the colour,
// the second the size. Without an object in that registry nothing is stored and the result is 0.
int CMapMgr::InitValueFieldLayerSetting(LayerRegistryEnum registry, const CString& name, MapLayerTypeEnum type)
{
    CMapLayerBase* layer = GetRegistryLayer(registry, name);
    return layer ? MakeLayerSetting(name, type, true,
                                    [layer](CMapLayerSetting& setting) {
                                        setting.SetRenderType(RENDER_BY_COLOR);
                                        setting.SetColorRenderName(layer->GetValueField());
                                        setting.SetSizeRenderName(layer->GetSecondField());
                                    })
                 : 0;
}

// This maker and the next two differ only in the registry they search for the layer object.
int CMapMgr::InitNeighborOptimizeLayerSetting(const CString& name, MapLayerTypeEnum type)
{
    return InitValueFieldLayerSetting(LayerRegistryEnum::NeighborOptimize, name, type);
}

int CMapMgr::InitCoverageLayerSetting(const CString& name, MapLayerTypeEnum type)
{
    return InitValueFieldLayerSetting(LayerRegistryEnum::Coverage, name, type);
}

int CMapMgr::InitCoverZoneLayerSetting(const CString& name, MapLayerTypeEnum type)
{
    return InitValueFieldLayerSetting(LayerRegistryEnum::CoverZone, name, type);
}

// Needs the layer object and a known event: the object's parameter is the event name looked up in
// the project. If either is missing, no setting is stored and 0 is returned.
int CMapMgr::InitEventLayerSetting(const CString& name, MapLayerTypeEnum type)
{
    const CMapLayerBase* layer = GetLayer(name);
    const struct_EVENTITEM* event =
        layer ? g_project->GetEvents()->GetEventByEventName(layer->GetLayerParam()) : nullptr;
    return event ? MakeLayerSetting(name, type, true,
                                    [event](CMapLayerSetting& setting) {
                                        setting.SetRenderType(RENDER_NONE);
                                        // The event's name and bitmap go into the setting itself,
                                        // so the layer is drawn without colour classes.
                                        setting.AddEvent(event->m_strName, event->m_nBmpID);
                                    })
                 : 0;
}

int CMapMgr::InitIELayerSetting(const CString& name, MapLayerTypeEnum type)
{
    const CMapLayerBase* layer = GetLayer(name);
    // The layer is tested first because the maker function dereferences it to read its parameter.
    return layer ? MakeLayerSetting(name, type, true,
                                    [&](CMapLayerSetting& setting) { ClassByParameter(*this, setting, *layer); })
                 : 0;
}

int CMapMgr::InitMarkLayerSetting(const CString& name, MapLayerTypeEnum type)
{
    const CMapLayerBase* layer = GetLayer(name);
    return layer ? MakeLayerSetting(name, type, true,
                                    [&](CMapLayerSetting& setting) {
                                        // A mark layer starts with the same classes and offset as
                                        // an IE layer; the lines after it only add the labels.
                                        ClassByParameter(*this, setting, *layer);
                                        setting.SetIsLabeled(TRUE);
                                        setting.SetLabelItemName("Mark");
                                    })
                 : 0;
}

// Colours cells by the map name of "MNC". The label field is prepared from the technology in the
// name, but labels start switched off, unlike on the check layers.
int CMapMgr::InitCellLayerSetting(const CString& name, MapLayerTypeEnum type)
{
    return MakeLayerSetting(name, type, true, [&name](CMapLayerSetting& setting) {
        setting.SetRenderType(RENDER_BY_COLOR);
        setting.SetColorRenderName(MapNameOf("MNC"));
        LabelCellsBy(setting, MapNameOf(CellCodeField(name)), FALSE);
    });
}

int CMapMgr::InitSiteValueLayerSetting(const CString& name, MapLayerTypeEnum type)
{
    return MakeLayerSetting(name, type, true, [](CMapLayerSetting& setting) {
        setting.SetRenderType(RENDER_BY_COLOR);
        // Replaces the common marker size, which was already set when this function runs.
        setting.SetDefaultSize(kSiteValueMarkerSize);
        setting.SetColorRenderName("SiteName");
        setting.SetIsLabeled(TRUE);
        setting.SetLabelItemName(CMapLayerBase::kLabelField);
        setting.SetCustomLabel({MapNameOf("SiteName")});
        // The font is a copy, so changing its weight has no effect until it is set again.
        LOGFONT font = setting.GetLabelLogFont();
        font.lfWeight = kNormalWeight;
        setting.SetLabelLogFont(font);
    });
}

int CMapMgr::InitCheckLayerSetting(const CString& name, MapLayerTypeEnum type)
{
    // The kind of check in the name decides what the cells are coloured and labelled by; the
    // later tests win.
    CString renderField = "MNC";
    // The label starting point for a name with none of the words below: "Cells_GSM" is then
    // coloured by "MNC" and labelled by "BSIC", a name without the suffix by "CellParameterID".
    CString labelField = EndsWithGsm(name) ? "BSIC" : "CellParameterID";
    // A query changes only the label; the colour stays with "MNC" unless a later test changes it.
    if (name.Find(checks::kQueryWord) >= 0)
        labelField = "CellName";
    if (name.Find(checks::kVerifyWord) >= 0) {
        renderField = CCellCheckLayer::kMainField;
        labelField = "CellName";
    }
    // Tested last, so a TD-to-GSM check is coloured by its cell group even if its name also holds
    // the general query or verify word.
    if (name.Find(checks::kTdGsmVerifyWord) >= 0 || name.Find(checks::kTdGsmQueryWord) >= 0) {
        renderField = "CellGroup";
        labelField = "CellName";
    }
    return MakeLayerSetting(name, type, true, [&](CMapLayerSetting& setting) {
        const CString renderMapName = g_project->GetMapNameByIEName(renderField);
        setting.SetRenderType(RENDER_BY_COLOR);
        // A field without a map name is used under its own name, so the renderer still gets a
        // field to class by.
        setting.SetColorRenderName(renderMapName.IsEmpty() ? renderField : renderMapName);
        LabelCellsBy(setting, g_project->GetMapNameByIEName(labelField), TRUE);
    });
}

int CMapMgr::InitNeighborAdviceLayerSetting(const CString& name, MapLayerTypeEnum type)
{
    // One code serves for both colour and label, so cells with the same code share a colour. It is
    // looked up before the layer checks and is only read by the function below.
    const CString codeMapName = MapNameOf(EndsWithGsm(name) ? "BSIC" : "CellParameterID");
    return MakeLayerSetting(name, type, true, [&codeMapName](CMapLayerSetting& setting) {
        setting.SetRenderType(RENDER_BY_COLOR);
        setting.SetColorRenderName(codeMapName);
        LabelCellsBy(setting, codeMapName, TRUE);
    });
}

int CMapMgr::InitAutoCoverLayerSetting(const CString& name, MapLayerTypeEnum type)
{
    // The cast gives null both for a missing layer and for an object of another class, and either
    // ends with 0.
    auto* layer = dynamic_cast<CAutoCoverLayer*>(GetRegistryLayer(LayerRegistryEnum::AutoCover, name));
    return layer ? MakeLayerSetting(name, type, true,
                                    [layer](CMapLayerSetting& setting) {
                                        setting.SetRenderType(RENDER_BY_COLOR);
                                        setting.SetColorRenderName(layer->GetValueField());
                                        setting.SetLabelItemName(CMapLayerBase::kLabelField);
                                        // The colour uses the value field and the label its field
                                        // name. The labelled flag is not touched, so it keeps the
                                        // record's default.
                                        setting.SetCustomLabel({layer->GetValueFieldName()});
                                    })
                 : 0;
}
