// The class items under a group's root: ranges of an IE's segments, entries of a layer's colour
// or size table, cell groups and the event item, each with its record statistics.

#include "legend/CLegend.h"

#include "afx/gdi/CClientDC.h"
#include "afx/gdi/CFont.h"
#include "basekit/config/CSystemConfig.h"
#include "basekit/naming/LayerName.h"
#include "basekit/project/CIEItem.h"
#include "basekit/project/CMapLayerSetting.h"
#include "basekit/project/CParameters.h"
#include "basekit/project/CProject.h"
#include "layers/CMapLayerBase.h"
#include "layers/FieldTextCounts.h"
#include "legend/LegendMapView.h"
#include "mapmgr/CMapMgr.h"
#include "mapmgr/LayerTypes.h"
#include "molib/core/DrawingThreads.h"

#include <cmath>
#include <cstdlib>
#include <utility>
#include <variant>
#include <vector>

namespace {

// Bits of the configured statistics method, which combine: 1 shows the count, 2 the share, 3 both.
constexpr int kStatCount = 1;
constexpr int kStatShare = 2;

// A record's value as a number, as the text of it reads: a null, a boolean or a text that does not
// start with a number reads 0.
double NumberOf(const moLib::CMoField& field)
{
    const moLib::AttributeValue value = field.GetValue();
    if (const auto* number = std::get_if<double>(&value))
        return *number;
    if (const auto* number = std::get_if<long>(&value))
        return static_cast<double>(*number);
    if (const auto* text = std::get_if<CString>(&value))
        return std::atof(text->GetString());
    return 0.0;
}

// The notation of one range: the interval type's comparisons, printed with two decimals for a
// floating IE and as whole numbers (truncated toward zero) for any other.
CString FormatRange(double lower, double upper, int intervalType, bool floating, const CString& statistic)
{
    // Types 0 to 3 give lower<X<upper, lower<X<=upper, lower<=X<upper and lower<=X<=upper; another
    // type prints like 2. The range -95.5 to -85 with type 1 becomes "-95.50<X<=-85.00" for a
    // floating IE and "-95<X<=-85" otherwise.
    const char* left = (intervalType == 0 || intervalType == 1) ? "<" : "<=";
    const char* right = (intervalType == 1 || intervalType == 3) ? "<=" : "<";
    CString text;
    if (floating)
        text.Format("%.2f%sX%s%.2f", lower, left, right, upper);
    else
        text.Format("%ld%sX%s%ld", static_cast<long>(lower), left, right, static_cast<long>(upper));
    text += statistic;
    return text;
}

// The texts cell layers coloured by these two fields show for their group values.
CString CellGroupText(const CString& field, const CString& value)
{
    if (field == "主/副") {
        if (value == "0")
            return "主";
        if (value == "1")
            return "副";
    }
    else if (field == "CellGroup") {
        // The position in the array is the group value, so the order of the texts matters and the
        // loop bound must match their number. Value "2" gives the third text; a value outside 0 to
        // 3 falls through and is shown as it stands.
        static const char* const kGroups[] = {"TD小区", "同频GSM小区", "邻频GSM小区", "其它GSM小区"};
        for (int i = 0; i < 4; ++i) {
            CString key;
            key.Format("%d", i);
            if (value == key)
                return kGroups[i];
        }
    }
    return value;
}

}  // namespace

CString CLegend::FormatStatistic(int count, int total)
{
    const int method = g_systemConfig.GetMapStatMethod();
    CString share = "0.00";
    // The cast comes before the division, which would otherwise be done in whole numbers. 25 of
    // 200 gives "12.50", and with method 3 the result is "(25,12.50%)". A total of 0 skips the
    // division and leaves "0.00".
    if (total > 0)
        share.Format("%.2f", static_cast<double>(count) / total * 100.0);
    share += "%";
    CString parts;
    if (method & kStatCount)
        parts.Format("%d", count);
    if (method & kStatShare) {
        if (!parts.IsEmpty())
            parts += ",";
        parts += share;
    }
    if (parts.IsEmpty())
        return parts;
    CString text = "(";
    text += parts;
    text += ")";
    return text;
}

int CLegend::CalcItemIntegral(int pointSize)
{
    if (!GetSafeHwnd())
        return 1;
    CClientDC dc(this);
    CFont* font = dc.GetCurrentFont();
    LOGFONT logFont{};
    // A height of 0 is refused here because it is the divisor below.
    if (!font || !font->GetLogFont(&logFont) || logFont.lfHeight == 0)
        return 1;
    const int pixels = MulDiv(pointSize, dc.GetDeviceCaps(LOGPIXELSY), 72);
    // A font height is negative when it means the character height, hence fabs. At 96 dpi and a
    // height of -12, 20 points are 27 pixels or 2.25 rows, which gives 2; 22 points are 29 pixels
    // or about 2.42 rows, which passes the 0.4 limit and gives 3.
    const double rows = std::fabs(static_cast<double>(pixels) / logFont.lfHeight);
    int integral = static_cast<int>(rows);
    if (rows > integral + 0.4)
        ++integral;
    return integral < 1 ? 1 : integral;
}

// Returns one statistic per segment, keyed by the segment's position from 0 in the IE's map and
// not by its key; AddRangeItems counts positions the same way. The result is empty when the IE or
// the layer is missing, and then no items are added, whereas a segment without records still gets
// an entry with count 0.
std::map<int, CString> CLegend::CountRangeRecords(const CString& layerName, const CString& field, CIEItem* ie)
{
    std::map<int, CString> statistics;
    CMapMgr* manager = Manager();
    if (!manager || !ie)
        return statistics;
    moLib::CMoMapLayer mapLayer = manager->GetMapLayer(layerName);
    if (mapLayer.IsEmpty() || !manager->FindLayer(layerName))
        return statistics;
    const std::map<int, CSegment*> segments = ie->GetSegments();
    std::vector<int> counters(segments.size(), 0);
    // The segments that count, with their places among all: looked at once per record.
    std::vector<std::pair<const CSegment*, std::size_t>> counted;
    std::size_t place = 0;
    for (const auto& [key, segment] : segments) {
        const int type = segment->m_nIntervalType;
        // A segment of another interval type is left out of the counting but keeps its place. With
        // types 2, 7 and 2 the counted places are 0 and 2, and place 1 reports 0 records.
        if (type >= 0 && type <= 3)
            counted.emplace_back(segment, place);
        ++place;
    }
    const auto count = [&](double number, std::vector<int>& into) {
        // Does not stop at the first hit: where segments overlap, a record counts in each that
        // contains it. A record in none still belongs to the total, so the shares need not add up
        // to 100%.
        for (const auto& [segment, place] : counted) {
            if (segment->Contains(number))
                ++into[place];
        }
    };
    moLib::CMoRecordset records = mapLayer.GetRecords();
    const moLib::CMoField value = records.GetFields().Item(field.GetString());
    // A numeric column is read in one pass and counted in stretches at once; its nulls read 0 as
    // they do record by record.
    if (std::vector<double> numbers; !value.IsEmpty() && value.ReadNumbers(numbers)) {
        const int parts = moLib::DrawingPartsFor(numbers.size());
        // Each part counts into its own vector, copied from the zeroed counters, so parts running
        // at the same time never write to the same element and need no lock.
        std::vector<std::vector<int>> partCounters(static_cast<std::size_t>(parts), counters);
        moLib::ForDrawingRanges(numbers.size(), parts, [&](std::size_t begin, std::size_t end, int part) {
            std::vector<int>& into = partCounters[static_cast<std::size_t>(part)];
            for (std::size_t i = begin; i < end; ++i)
                count(std::isnan(numbers[i]) ? 0.0 : numbers[i], into);
        });
        // Adds the parts up on the calling thread, which relies on ForDrawingRanges returning only
        // after its parts are done.
        for (const std::vector<int>& partial : partCounters) {
            for (std::size_t i = 0; i < counters.size(); ++i)
                counters[i] += partial[i];
        }
    }
    else {
        // Taken when the field is missing or cannot be read as numbers in one go. value follows
        // the recordset's current record, so it is read again after each move; without the field
        // each record counts as 0.
        for (records.MoveFirst(); !records.GetEOF(); records.MoveNext())
            count(value.IsEmpty() ? 0.0 : NumberOf(value), counters);
    }
    const int total = static_cast<int>(records.GetCount());
    for (std::size_t i = 0; i < counters.size(); ++i)
        statistics[static_cast<int>(i)] = FormatStatistic(counters[i], total);
    return statistics;
}

std::map<int, CString> CLegend::CountValueRecords(const CString& layerName, const CString& field,
                                                  const std::vector<LegendEntry>& entries)
{
    std::map<int, CString> statistics;
    CMapMgr* manager = Manager();
    if (!manager)
        return statistics;
    moLib::CMoMapLayer mapLayer = manager->GetMapLayer(layerName);
    if (mapLayer.IsEmpty() || !manager->FindLayer(layerName))
        return statistics;
    // The texts are counted once for the whole field and the entries then only look their number
    // up. The match is on the exact text, and an entry that no record uses gets count 0.
    const std::map<CString, long> counts = CountFieldTexts(mapLayer, field);
    const int total = static_cast<int>(mapLayer.GetRecords().GetCount());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto found = counts.find(entries[i].text);
        statistics[static_cast<int>(i)] =
            FormatStatistic(found == counts.end() ? 0 : static_cast<int>(found->second), total);
    }
    return statistics;
}

void CLegend::AddRangeItems(CMapLayerSetting* setting, HTREEITEM root, const CString& field, bool classBreaks,
                            bool bySegmentSize)
{
    const CString ieName = g_project->GetIENameByMapName(field);
    CIEItem* ie = g_project->GetIEByName(ieName);
    if (!ie)
        return;
    const CString& layerName = setting->GetLayerName();
    const std::map<int, CString> statistics = CountRangeRecords(layerName, field, ie);
    // The notation follows the memory type of the layer's parameter; class-break layers (whose
    // name carries no parameter) that of the field's IE.
    const CString param = classBreaks ? ieName : GetParamByLayerName(layerName);
    const bool floating = g_project->GetIEMemType(param) == IE_MEM_DOUBLE;
    const std::map<int, CSegment*> segments = ie->GetSegments();
    int i = 0;
    for (const auto& [key, segment] : segments) {
        // CountRangeRecords returns either an entry for each position or nothing at all, so a
        // missing layer leaves the group without range items.
        const auto statistic = statistics.find(i);
        if (statistic != statistics.end()) {
            const int type = classBreaks ? SEGMENT_LOWER_CLOSED : segment->m_nIntervalType;
            const CString text = FormatRange(segment->m_dLower, segment->m_dUpper, type, floating, statistic->second);
            const int integral = CalcItemIntegral(bySegmentSize ? segment->m_nSize : setting->GetDefaultSize());
            // The item data is the segment's position, which GetItemColor and GetItemSize later
            // pass on to look up the segment's colour or size. The order of the segments must
            // therefore be the same here and there.
            HTREEITEM item = InsertLegendItem(text, root, TVI_LAST, 0, 0, TVIF_TEXT | TVIF_PARAM, i, integral);
            // Clears the state image, which removes the check box the tree gives a new item; class
            // items have none, as visibility belongs to the layer's root.
            SetItemState(item, 0, TVIS_STATEIMAGEMASK);
        }
        ++i;
    }
}

// Takes a null layer and adds nothing then, so the callers below can hand over the result of their
// lookup untested. Entries are counted first and inserted afterwards in table order, each with its
// statistic behind the text.
void CLegend::AddTableItems(CMapLayerSetting* setting, HTREEITEM root, CMapLayerBase* layer, bool bySize)
{
    if (!layer)
        return;
    std::vector<LegendEntry> entries;
    if (bySize)
        layer->GetSizeLegend(entries);
    else
        layer->GetColorLegend(entries);
    const CString& field = bySize ? setting->GetSizeRenderName() : setting->GetColorRenderName();
    const std::map<int, CString> statistics = CountValueRecords(setting->GetLayerName(), field, entries);
    const bool cellGroups = GetLayerTypeRow(setting->GetLayerType()).legend.classes == LegendClasses::CellGroups;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto statistic = statistics.find(static_cast<int>(i));
        if (statistic == statistics.end())
            continue;
        // Only the displayed text is translated; counting and item data use the raw entry text.
        CString text = cellGroups ? CellGroupText(field, entries[i].text) : entries[i].text;
        text += statistic->second;
        int integral = 1;
        if (!cellGroups)
            integral = CalcItemIntegral(bySize ? entries[i].value : setting->GetDefaultSize());
        // The item data is the entry's text as a number, which the paint code formats back into
        // the table key: "12" is stored as 12 and looked up as "12". This differs from range
        // items, whose data is a position.
        HTREEITEM item = InsertLegendItem(text, root, TVI_LAST, 0, 0, TVIF_TEXT | TVIF_PARAM,
                                          std::atol(entries[i].text.GetString()), integral);
        SetItemState(item, 0, TVIS_STATEIMAGEMASK);
    }
}

// The value type of the layer's parameter decides between ranges and single table values.
// GetItemColor repeats this test to know whether the item data is a segment position or a value,
// so the two have to change together; AddSizeChildren and GetItemSize form the same pair.
void CLegend::AddColorChildren(CMapLayerSetting* setting, HTREEITEM root)
{
    if (g_project->GetIEValueTypeByName(GetParamByLayerName(setting->GetLayerName())) == IE_VALUE_CLASS_BREAKS)
        AddColorRangeItems(setting, root);
    else
        AddColorValueItems(setting, root);
}

void CLegend::AddSizeChildren(CMapLayerSetting* setting, HTREEITEM root)
{
    if (g_project->GetIEValueTypeByName(GetParamByLayerName(setting->GetLayerName())) == IE_VALUE_CLASS_BREAKS)
        AddSizeRangeItems(setting, root);
    else
        AddSizeValueItems(setting, root);
}

void CLegend::AddColorRangeItems(CMapLayerSetting* setting, HTREEITEM root)
{
    AddRangeItems(setting, root, setting->GetColorRenderName(), false, false);
}

void CLegend::AddSizeRangeItems(CMapLayerSetting* setting, HTREEITEM root)
{
    // Symbols differ in size from segment to segment here, so the row height follows each segment,
    // while the colour variants give their rows the height of the default size.
    AddRangeItems(setting, root, setting->GetSizeRenderName(), false, true);
}

void CLegend::AddClassBreakItems(CMapLayerSetting* setting, HTREEITEM root)
{
    AddRangeItems(setting, root, setting->GetColorRenderName(), true, false);
}

void CLegend::AddColorValueItems(CMapLayerSetting* setting, HTREEITEM root)
{
    AddTableItems(setting, root, Manager() ? Manager()->GetLayer(setting->GetLayerName()) : nullptr, false);
}

void CLegend::AddSizeValueItems(CMapLayerSetting* setting, HTREEITEM root)
{
    AddTableItems(setting, root, Manager() ? Manager()->GetLayer(setting->GetLayerName()) : nullptr, true);
}

void CLegend::AddCoverageValueItems(CMapLayerSetting* setting, HTREEITEM root)
{
    AddTableItems(setting, root, Manager() ? Manager()->GetCoverageLayer(setting->GetLayerName()) : nullptr, false);
}

void CLegend::AddAutoCoverValueItems(CMapLayerSetting* setting, HTREEITEM root)
{
    AddTableItems(setting, root, Manager() ? Manager()->GetAutoCoverLayer(setting->GetLayerName()) : nullptr, false);
}

void CLegend::AddAnalysisItems(CMapLayerSetting* setting, HTREEITEM root, LayerRegistryEnum registry)
{
    CMapMgr* manager = Manager();
    CMapLayerBase* layer = manager ? manager->GetRegistryLayer(registry, setting->GetLayerName()) : nullptr;
    if (!layer)
        return;
    // The layer object's own render mode decides, not the setting. A registry other than Coverage
    // ends in the automatic coverage lookup, so a further registry would need its own branch.
    if (layer->GetRenderMode() == IE_VALUE_CLASS_BREAKS)
        AddClassBreakItems(setting, root);
    else if (registry == LayerRegistryEnum::Coverage)
        AddCoverageValueItems(setting, root);
    else
        AddAutoCoverValueItems(setting, root);
}

void CLegend::AddCellGroupItems(CMapLayerSetting* setting, HTREEITEM root)
{
    // Cell groups take the ordinary colour table path; AddTableItems recognises them by the layer
    // type's row, translates their texts and keeps them one row high.
    AddColorValueItems(setting, root);
}

void CLegend::AddEventItem(CMapLayerSetting* setting, HTREEITEM root)
{
    CMapMgr* manager = Manager();
    const CString& layerName = setting->GetLayerName();
    if (!manager || !manager->IsEventLayer(layerName))
        return;
    CMapLayerBase* layer = manager->GetLayer(layerName);
    if (!layer)
        return;
    const CString eventName = layer->GetLayerParam();
    const auto image = m_mapEventImage.find(g_project->GetEventBmpID(eventName));
    // Without a picture for the event there is no class item, and the group stays a bare root.
    if (image == m_mapEventImage.end())
        return;
    CString text = eventName;
    moLib::CMoMapLayer mapLayer = manager->GetMapLayer(layerName);
    if (!mapLayer.IsEmpty()) {
        const int count = static_cast<int>(mapLayer.GetRecords().GetCount());
        // The layer holds a single event, so count and total are the same: 40 records give
        // "(40,100.00%)" with both statistics on, and an empty layer gives "(0,0.00%)".
        text += FormatStatistic(count, count);
    }
    HTREEITEM item = InsertLegendItem(text, root, TVI_LAST, image->second, image->second,
                                      TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE, -1, 1);
    SetItemState(item, 0, TVIS_STATEIMAGEMASK);
}

COLORREF CLegend::GetItemColor(HTREEITEM item, CMapLayerSetting* setting) const
{
    const COLORREF fallback = setting->GetDefaultColor();
    if (setting->GetRenderType() != RENDER_BY_COLOR)
        return fallback;
    CMapMgr* manager = Manager();
    const LayerTypeRow& row = GetLayerTypeRow(setting->GetLayerType());
    const CString& name = setting->GetLayerName();
    const CString& field = setting->GetColorRenderName();
    // Going through LPARAM keeps the sign, so the -1 stored with an event item comes back as -1.
    // What the number means, a segment position or a table value, depends on the swatch kind
    // chosen below.
    const int data = static_cast<int>(static_cast<LPARAM>(GetItemData(item)));
    CString key;
    key.Format("%ld", static_cast<long>(data));
    const auto tableColour = [&](CMapLayerBase* layer) {
        // The layer is looked up at each call and may be gone by then; the setting's default
        // colour stands in for it.
        return layer ? static_cast<COLORREF>(layer->GetLegendColor(key)) : fallback;
    };
    const auto segmentColour = [&] {
        return field.IsEmpty() ? fallback : g_project->GetParameters()->GetSegmentColorByMapName(field, data);
    };
    switch (row.legend.swatch) {
    case LegendSwatch::ParameterOrTable: {
        const bool ranged = g_project->GetIEValueTypeByName(GetParamByLayerName(name)) == IE_VALUE_CLASS_BREAKS;
        // A coverage layer takes its colour from the segments even when its parameter is not of
        // the class-break type.
        if (ranged || (manager && manager->IsCoverageLayer(name)))
            return segmentColour();
        return tableColour(manager ? manager->GetLayer(name) : nullptr);
    }
    case LegendSwatch::DataTable: return tableColour(manager ? manager->GetLayer(name) : nullptr);
    case LegendSwatch::RegistryTable:
        return tableColour(manager ? manager->GetRegistryLayer(*row.registry, name) : nullptr);
    case LegendSwatch::Segments: return segmentColour();
    case LegendSwatch::Default: break;
    }
    return fallback;
}

int CLegend::GetItemSize(HTREEITEM item, CMapLayerSetting* setting) const
{
    const LegendSwatchSize swatchSize = GetLayerTypeRow(setting->GetLayerType()).legend.swatchSize;
    // The order of the tests matters. Rendering by colour gives the default size whatever the
    // layer type; of the rest, only size rendering on a type with parameter sizes gets past the
    // next test, and other combinations get the fixed 8.
    if (setting->GetRenderType() == RENDER_BY_COLOR || swatchSize == LegendSwatchSize::DefaultSize)
        return setting->GetDefaultSize();
    if (setting->GetRenderType() != RENDER_BY_SIZE || swatchSize != LegendSwatchSize::Parameter)
        return 8;
    const CString& name = setting->GetLayerName();
    const CString& field = setting->GetSizeRenderName();
    const int data = static_cast<int>(static_cast<LPARAM>(GetItemData(item)));
    // Mirrors AddSizeChildren: for class breaks the item data is a segment position, otherwise it
    // is a table value that is turned back into the text key of the size table.
    if (g_project->GetIEValueTypeByName(GetParamByLayerName(name)) == IE_VALUE_CLASS_BREAKS)
        return field.IsEmpty() ? setting->GetDefaultSize()
                               : g_project->GetParameters()->GetSegmentSizeByMapName(field, data);
    CMapLayerBase* layer = Manager() ? Manager()->GetLayer(name) : nullptr;
    if (!layer)
        return setting->GetDefaultSize();
    CString key;
    key.Format("%ld", static_cast<long>(data));
    return layer->GetLegendSize(key);
}
