// The default settings of new layers, one maker per kind of layer. Every maker stores a setting
// only for a layer on the map whose map layer exists and that has no setting yet; what a maker
// does not set keeps the record's own defaults.
#include "layers/CMapMgr.h"

#include "basekit/project/CProject.h"
#include "coverage/CAutoCoverLayer.h"
#include "layers/CMapLayerBase.h"
#include "molib/symbols/CMoSymbol.h"

namespace {

constexpr const char* kMarkerFont = "ESRI Geometric Symbols";
constexpr int kMarkerSymbol = 35;
constexpr int kMarkerSize = 8;
constexpr int kSiteValueMarkerSize = 7;
constexpr double kCellRadius = 100.0;
constexpr LONG kNormalWeight = 400;
// RenderTypeEnum: no value classes, classes by colour.
constexpr int kRenderNone = 0;
constexpr int kRenderByColor = 1;

CString MapNameOf(const char* ieName)
{
    return g_project->GetMapNameByIEName(ieName);
}

bool EndsWithGsm(const CString& name)
{
    // Looks at the last four characters only and ignores case, whereas CellCodeField accepts the
    // suffix anywhere in the name.
    return name.Right(4).CompareNoCase("_GSM") == 0;
}

// The field a cell layer labels its cells with, told by the technology in its name.
const char* CellCodeField(const CString& name)
{
    // "_GSM" is tested first and decides even when another suffix follows. A name with "_LTE"
    // gives "CellName"; a name with none of the suffixes falls through to "CellParameterID".
    if (name.Find("_GSM") >= 0)
        return "BSIC";
    if (name.Find("_WCDMA") >= 0 || name.Find("_CDMA") >= 0 || name.Find("_LTE") >= 0)
        return "CellName";
    return "CellParameterID";
}

// The cell labels of the cell and check layers: the map name of one field in "CUST_LABEL".
void LabelCellsBy(CMapLayerSetting& setting, const CString& mapName, BOOL labelled)
{
    setting.SetIsLabeled(labelled);
    setting.SetLabelItemName(CMapLayerBase::kLabelField);
    // The label item is the layer's label field; the list given here names the fields that make up
    // its text, in this case just one.
    setting.SetCustomLabel({mapName});
    setting.SetBSRadius(kCellRadius);
}

// The IE and mark layers: classes by colour and size of the layer's IE, at an automatic offset.
void ClassByParameter(CMapMgr& manager, CMapLayerSetting& setting, const CMapLayerBase& layer)
{
    // The layer's parameter is an IE name, while the renderers need the field's map name, so it is
    // translated once and used for both colour and size.
    const CString field = g_project->GetMapNameByIEName(layer.GetLayerParam());
    setting.SetRenderType(kRenderByColor);
    setting.SetColorRenderName(field);
    setting.SetSizeRenderName(field);
    double x = 0.0;
    double y = 0.0;
    // x and y start at 0, so the setting gets no offset where CalcAutoOffset leaves them
    // unchanged.
    manager.CalcAutoOffset(setting.GetLayerName(), x, y);
    setting.SetOffsetX(x);
    setting.SetOffsetY(y);
}

} // namespace

// Gives the common start of a setting, or null when none may be made. The makers turn null into
// their result 0 and store nothing.
std::unique_ptr<CMapLayerSetting> CMapMgr::NewLayerSetting(const CString& name, MapLayerTypeEnum type)
{
    // The map layer is fetched only for a name that is on the map; any other name gets an empty
    // layer and is turned away by the next test.
    const moLib::CMoMapLayer layer = IsLayerInMap(name) ? GetMapLayer(name) : moLib::CMoMapLayer();
    // A setting the project already has is left alone, so calling a maker again for the same layer
    // does not reset it to the defaults.
    if (layer.IsEmpty() || g_project->GetMapLayerSettingByName(name))
        return nullptr;
    auto setting = std::make_unique<CMapLayerSetting>(name, type);
    setting->SetLayerVisibility(layer.GetVisible());
    // A layer whose symbol is empty keeps the record's own default colour.
    if (const moLib::CMoSymbol symbol(layer.GetSymbol()); !symbol.IsEmpty())
        setting->SetDefaultColor(symbol.GetColor());
    setting->SetFontName(kMarkerFont);
    setting->SetSymbol(kMarkerSymbol);
    setting->SetDefaultSize(kMarkerSize);
    return setting;
}

// The path comes from the shapefile recorded for the layer, so the file must be recorded before a
// maker runs; otherwise the setting is stored with an empty path.
int CMapMgr::StoreLayerSetting(CMapLayerSetting& setting, bool saveIndexes)
{
    setting.SetFilePath(GetLayerFilePath(setting.GetLayerName()));
    g_project->AddMapLayerSetting(setting);
    if (saveIndexes)
        SaveAllLayerIndexes();
    // 1 is the makers' result for a stored setting, as against 0 when there was nothing to store.
    return 1;
}

int CMapMgr::InitPlainLayerSetting(const CString& name, MapLayerTypeEnum type)
{
    std::unique_ptr<CMapLayerSetting> setting = NewLayerSetting(name, type);
    if (!setting)
        return 0;
    setting->SetRenderType(kRenderNone);
    setting->SetLayerSelected(0);
    return StoreLayerSetting(*setting, true);
}

int CMapMgr::InitNetLineLayerSetting(const CString& name, MapLayerTypeEnum type)
{
    std::unique_ptr<CMapLayerSetting> setting = NewLayerSetting(name, type);
    if (!setting)
        return 0;
    setting->SetRenderType(kRenderByColor);
    // This field name is given as it stands, without a lookup in the IE table as MapNameOf does.
    setting->SetColorRenderName("PCCPCHRSCP");
    setting->SetLayerSelected(0);
    return StoreLayerSetting(*setting, true);
}

int CMapMgr::InitLogTraceLayerSetting(const CString& name, MapLayerTypeEnum type)
{
    std::unique_ptr<CMapLayerSetting> setting = NewLayerSetting(name, type);
    if (!setting)
        return 0;
    setting->SetRenderType(kRenderNone);
    // The one maker that does not save the layer indexes after storing.
    return StoreLayerSetting(*setting, false);
}

// Shared by the neighbour optimisation, coverage and cover zone makers, which differ only in the
// registry searched. The layer itself is needed because it names its own fields.
int CMapMgr::InitValueFieldLayerSetting(LayerRegistryEnum registry, const CString& name, MapLayerTypeEnum type)
{
    CMapLayerBase* layer = GetRegistryLayer(registry, name);
    std::unique_ptr<CMapLayerSetting> setting = layer ? NewLayerSetting(name, type) : nullptr;
    if (!setting)
        return 0;
    setting->SetRenderType(kRenderByColor);
    // The value field drives the colour classes and the second field the size classes.
    setting->SetColorRenderName(layer->GetValueField());
    setting->SetSizeRenderName(layer->GetSecondField());
    return StoreLayerSetting(*setting, true);
}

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

int CMapMgr::InitEventLayerSetting(const CString& name, MapLayerTypeEnum type)
{
    const CMapLayerBase* layer = GetLayer(name);
    // The layer's parameter holds the event's name. Without a layer or a known event no setting is
    // begun, since the event's name and bitmap id are read below.
    const struct_EVENTITEM* event = layer ? g_project->GetEvents()->GetEventByEventName(layer->GetLayerParam()) : nullptr;
    std::unique_ptr<CMapLayerSetting> setting = event ? NewLayerSetting(name, type) : nullptr;
    if (!setting)
        return 0;
    setting->SetRenderType(kRenderNone);
    setting->AddEvent(event->m_strName, event->m_nBmpID);
    return StoreLayerSetting(*setting, true);
}

int CMapMgr::InitIELayerSetting(const CString& name, MapLayerTypeEnum type)
{
    const CMapLayerBase* layer = GetLayer(name);
    // The layer is tested before the setting is made, because ClassByParameter takes it by
    // reference and reads its parameter.
    std::unique_ptr<CMapLayerSetting> setting = layer ? NewLayerSetting(name, type) : nullptr;
    if (!setting)
        return 0;
    ClassByParameter(*this, *setting, *layer);
    return StoreLayerSetting(*setting, true);
}

int CMapMgr::InitMarkLayerSetting(const CString& name, MapLayerTypeEnum type)
{
    const CMapLayerBase* layer = GetLayer(name);
    std::unique_ptr<CMapLayerSetting> setting = layer ? NewLayerSetting(name, type) : nullptr;
    if (!setting)
        return 0;
    ClassByParameter(*this, *setting, *layer);
    // Beyond what an IE layer gets, a mark layer shows its "Mark" field as label from the start.
    setting->SetIsLabeled(TRUE);
    setting->SetLabelItemName("Mark");
    return StoreLayerSetting(*setting, true);
}

int CMapMgr::InitCellLayerSetting(const CString& name, MapLayerTypeEnum type)
{
    std::unique_ptr<CMapLayerSetting> setting = NewLayerSetting(name, type);
    if (!setting)
        return 0;
    setting->SetRenderType(kRenderByColor);
    setting->SetColorRenderName(MapNameOf("MNC"));
    // The label field is prepared but labelling stays off, so switching it on later needs no
    // further choice of field. For a name with "_GSM" that field is the map name of "BSIC".
    LabelCellsBy(*setting, MapNameOf(CellCodeField(name)), FALSE);
    return StoreLayerSetting(*setting, true);
}

int CMapMgr::InitSiteValueLayerSetting(const CString& name, MapLayerTypeEnum type)
{
    std::unique_ptr<CMapLayerSetting> setting = NewLayerSetting(name, type);
    if (!setting)
        return 0;
    setting->SetRenderType(kRenderByColor);
    // Replaces the marker size 8 that NewLayerSetting has set with 7.
    setting->SetDefaultSize(kSiteValueMarkerSize);
    setting->SetColorRenderName("SiteName");
    setting->SetIsLabeled(TRUE);
    setting->SetLabelItemName(CMapLayerBase::kLabelField);
    setting->SetCustomLabel({MapNameOf("SiteName")});
    // The font is read, changed and written back whole, so that only its weight differs from the
    // record's default.
    LOGFONT font = setting->GetLabelLogFont();
    font.lfWeight = kNormalWeight;
    setting->SetLabelLogFont(font);
    return StoreLayerSetting(*setting, true);
}

int CMapMgr::InitCheckLayerSetting(const CString& name, MapLayerTypeEnum type)
{
    std::unique_ptr<CMapLayerSetting> setting = NewLayerSetting(name, type);
    if (!setting)
        return 0;
    // The kind of check in the name decides what the cells are coloured and labelled by; the
    // later tests win.
    CString renderField = "MNC";
    // A check layer without a keyword below is coloured by "MNC" and labelled by its code: "BSIC"
    // when the name ends in "_GSM", else "CellParameterID".
    CString labelField = EndsWithGsm(name) ? "BSIC" : "CellParameterID";
    if (name.Find("查询") >= 0)
        labelField = "CellName";
    // Comes after the query test, so a name with both words is still coloured by "主/副".
    if (name.Find("核查") >= 0) {
        renderField = "主/副";
        labelField = "CellName";
    }
    // Must stay last: a name with "TD小区的GSM邻区核查" also contains "核查", so the block above has
    // already chosen "主/副", which "CellGroup" replaces here.
    if (name.Find("TD小区的GSM邻区核查") >= 0 || name.Find("TD小区的GSM邻区查询") >= 0) {
        renderField = "CellGroup";
        labelField = "CellName";
    }
    const CString renderMapName = g_project->GetMapNameByIEName(renderField);
    setting->SetRenderType(kRenderByColor);
    // A render field for which the IE table gives no map name is used under its own name, so the
    // colour classes do not end up with an empty field name.
    setting->SetColorRenderName(renderMapName.IsEmpty() ? renderField : renderMapName);
    LabelCellsBy(*setting, g_project->GetMapNameByIEName(labelField), TRUE);
    return StoreLayerSetting(*setting, true);
}

int CMapMgr::InitNeighborAdviceLayerSetting(const CString& name, MapLayerTypeEnum type)
{
    std::unique_ptr<CMapLayerSetting> setting = NewLayerSetting(name, type);
    if (!setting)
        return 0;
    // One code field serves for both colour and label, and unlike on the cell layers the labels
    // are switched on at once.
    const CString codeMapName = MapNameOf(EndsWithGsm(name) ? "BSIC" : "CellParameterID");
    setting->SetRenderType(kRenderByColor);
    setting->SetColorRenderName(codeMapName);
    LabelCellsBy(*setting, codeMapName, TRUE);
    return StoreLayerSetting(*setting, true);
}

int CMapMgr::InitAutoCoverLayerSetting(const CString& name, MapLayerTypeEnum type)
{
    // The value fields used below are asked of a CAutoCoverLayer, so a registered layer of another
    // type gets no setting, just like a missing one.
    auto* layer = dynamic_cast<CAutoCoverLayer*>(GetRegistryLayer(LayerRegistryEnum::AutoCover, name));
    std::unique_ptr<CMapLayerSetting> setting = layer ? NewLayerSetting(name, type) : nullptr;
    if (!setting)
        return 0;
    setting->SetRenderType(kRenderByColor);
    setting->SetColorRenderName(layer->GetValueField());
    // Only the label's content is set; whether it is shown stays with the record's own default.
    setting->SetLabelItemName(CMapLayerBase::kLabelField);
    setting->SetCustomLabel({layer->GetValueFieldName()});
    return StoreLayerSetting(*setting, true);
}
