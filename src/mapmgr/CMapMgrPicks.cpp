// The layer manager's picks of the cells under a map point, for the map tools.
#include "mapmgr/CMapMgr.h"

#include "afx/core/Constants.h"
#include "basekit/geo/GeoMath.h"
#include "basekit/project/CMapLayerSetting.h"
#include "basekit/project/CProject.h"
#include "cells/CellLayerNames.h"
#include "cells/CellRecordFields.h"
#include "checks/CCellCheckLayer.h"
#include "checks/CheckLayerNames.h"
#include "feedsource/IDataStream.h"
#include "feedsource/analysis/CStatResult.h"
#include "layers/CLayerObserver.h"
#include "listenkit/ISubject.h"
#include "molib/geometry/CMoPolygon.h"

#include <algorithm>
#include <map>

namespace {

// The map engine's search for the polygons that hold a point.
constexpr long kPointInPolygon = 12;

// A layer a pick searches: a vector layer of the map named without a leading "~" that has a
// stored setting.
struct PickLayer {
    // The layer's name on the map. The technology tests, the registry lookup and the check-layer
    // words all work on it.
    CString name;
    // Not null in a layer that PickLayers returns, so the methods here use it untested. The struct
    // only points at the setting and does not delete it.
    const CMapLayerSetting* setting;
    moLib::CMoMapLayer layer;

    // Visibility comes from the stored setting, not from the map layer. Hidden cell layers
    // therefore stay in the list, and each pick decides for itself whether to skip them.
    [[nodiscard]] bool IsVisibleCellLayer() const
    {
        return setting->GetLayerVisibility() && setting->GetLayerType() == MapLayerCell;
    }
    // Matches the suffix anywhere in the name and minds the case: "Cells_GSM_2" counts as GSM,
    // "Cells_gsm" does not.
    [[nodiscard]] bool IsGsm() const { return name.Find("_GSM") >= 0; }
    // The features under the point, in record order.
    [[nodiscard]] moLib::CMoRecordset Hits(const moLib::CMoPoint& point)
    {
        return layer.SearchShape(point, kPointInPolygon, "");
    }
};

// The layers a pick searches, in map order (index 0 first).
std::vector<PickLayer> PickLayers(CMapMgr& manager)
{
    std::vector<PickLayer> layers;
    for (const CString& name : manager.GetMapLayerNames()) {
        const CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(name);
        // Both conditions belong to the test before the question mark. A name that fails either
        // one gets an empty wrapper, which the next check drops along with names whose map layer
        // is missing.
        moLib::CMoMapLayer layer = setting && name.Left(1) != "~" ? manager.GetMapLayer(name) : moLib::CMoMapLayer();
        if (!layer.IsEmpty())
            layers.push_back({name, setting, layer});
    }
    return layers;
}

int FieldInt(const moLib::CMoFields& fields, const char* name)
{
    // The name goes through CellFieldName first, so callers pass the short name, such as "CI", and
    // not the column's own name.
    return CellFieldInt(fields.Item(CellFieldName(name)));
}

// (CI, and LAC when gsm) of every hit.
void AppendKeys(moLib::CMoRecordset hits, bool gsm, std::vector<CellKey>& cells)
{
    // Fetched once, before the loop: the values are read through the same fields object as the
    // cursor moves from record to record. Without GSM the second half of the key is -255 in place
    // of a LAC.
    const moLib::CMoFields fields = hits.GetFields();
    for (hits.MoveFirst(); !hits.GetEOF(); hits.MoveNext())
        cells.emplace_back(FieldInt(fields, "CI"), gsm ? FieldInt(fields, "LAC") : -255);
}

// The "CellName" of the last hit; empty without hits.
CString LastCellName(moLib::CMoRecordset hits)
{
    CString name;
    // One field object serves the whole loop; it gives the value of the record the cursor is on,
    // so the last assignment is the last record's name.
    const moLib::CMoField field = hits.GetFields().Item("CellName");
    for (hits.MoveFirst(); !hits.GetEOF(); hits.MoveNext())
        name = field.GetValueAsString();
    return name;
}

}  // namespace

// Makes the map engine's point object for a search. On failure the user is told here and the point
// goes back without an object; the picks test IsEmpty and return no cells without a second
// message.
moLib::CMoPoint CMapMgr::PickPoint(double x, double y)
{
    moLib::CMoPoint point;
    if (!point.CreateDispatch("MapObjects2.Point")) {
        TellOnMainWindow("创建点失败！", MB_ICONERROR);
        return point;
    }
    point.SetX(x);
    point.SetY(y);
    return point;
}

// Takes the cells of the first visible cell layer, in map order, that has a hit under the point.
// All hits of that layer are returned, and later layers are not searched.
std::vector<CellKey> CMapMgr::GetCellsAtPoint(double x, double y, int* protocol)
{
    const moLib::CMoPoint point = PickPoint(x, y);
    std::vector<CellKey> cells;
    if (point.IsEmpty())
        return cells;
    for (PickLayer& candidate : PickLayers(*this)) {
        if (!candidate.IsVisibleCellLayer())
            continue;
        moLib::CMoRecordset hits = candidate.Hits(point);
        const moLib::CMoFields fields = hits.GetFields();
        // Worked out once per layer from its name, because it decides how CellKeyOf builds the key
        // of each record as well as what the caller is told.
        const int layerProtocol = CellLayerProtocol(candidate.name);
        for (hits.MoveFirst(); !hits.GetEOF(); hits.MoveNext())
            cells.push_back(CellKeyOf(fields, layerProtocol));
        if (!cells.empty()) {
            // The caller may pass null when the protocol does not matter. Without a hit the value
            // is left untouched, so it means something only when the returned list is not empty.
            if (protocol)
                *protocol = layerProtocol;
            break;
        }
    }
    return cells;
}

// Picks by technology: 1 takes layers without "_GSM" in the name, 2 takes those with it, 3 takes
// both. Another value returns an empty list.
std::vector<CellKey> CMapMgr::GetCellsAtPointByProtocol(double x, double y, int which)
{
    std::vector<CellKey> cells;
    // The range is tested before the point is made, so a wrong value ends quietly at the same
    // IsEmpty test as a failed creation.
    const moLib::CMoPoint point = which >= 1 && which <= 3 ? PickPoint(x, y) : moLib::CMoPoint();
    if (point.IsEmpty())
        return cells;
    for (PickLayer& candidate : PickLayers(*this)) {
        if (!candidate.IsVisibleCellLayer() || (which == 1 && candidate.IsGsm()) || (which == 2 && !candidate.IsGsm()))
            continue;
        AppendKeys(candidate.Hits(point), candidate.IsGsm(), cells);
        // With 1 or 2 the first layer with hits ends the search. With 3 the hits add up: two in a
        // TD layer and one in a GSM layer give three keys, in map order.
        if (which != 3 && !cells.empty())
            break;
    }
    return cells;
}

// Returns at most one cell. Mode 2 looks for a GSM cell, any other mode for one in a layer without
// "_GSM". A check layer under the point only supplies a name; the key itself comes from the cell
// layers, so both are gathered before the answer is chosen.
std::vector<CellKey> CMapMgr::GetTDGSMCellsAtPoint(double x, double y, int mode)
{
    const moLib::CMoPoint point = PickPoint(x, y);
    if (point.IsEmpty())
        return {};
    struct Candidate {
        CString cellName;
        CellKey cell;
    };
    // Hits of the matching cell layers in map order. The name is kept beside the key because a
    // check layer can be matched only by name.
    std::vector<Candidate> candidates;
    CString shownName;  // the cell a TD-to-GSM check layer shows under the point
    bool cellLayerVisible = true;
    const bool gsm = mode == 2;
    for (PickLayer& layer : PickLayers(*this)) {
        // The verify word counts only in mode 2; the query word counts in every mode.
        const bool checkLayer =
            gsm ? layer.name.Find(checks::kTdGsmVerifyWord) >= 0 || layer.name.Find(checks::kTdGsmQueryWord) >= 0
                : layer.name.Find(checks::kTdGsmQueryWord) >= 0;
        moLib::CMoRecordset hits = layer.Hits(point);
        // In mode 2 the first check layer with a hit fixes the name. In the other modes a later
        // check layer replaces it, so the last one in map order decides.
        if ((!gsm || shownName.IsEmpty()) && layer.setting->GetLayerVisibility() && checkLayer && hits.GetCount() > 0) {
            shownName = LastCellName(hits);
            continue;
        }
        // Visibility is not tested here, so a name shown by a check layer can be resolved even
        // when the cell layer itself is hidden.
        if (layer.setting->GetLayerType() != MapLayerCell || layer.IsGsm() != gsm)
            continue;
        const moLib::CMoFields fields = hits.GetFields();
        const moLib::CMoField cellName = fields.Item("CellName");
        for (hits.MoveFirst(); !hits.GetEOF(); hits.MoveNext())
            candidates.push_back(
                {cellName.GetValueAsString(), {FieldInt(fields, "CI"), gsm ? FieldInt(fields, "LAC") : -255}});
        cellLayerVisible = layer.setting->GetLayerVisibility() != FALSE;
    }
    // A shown name settles the result alone: if no candidate bears it, the list is empty and there
    // is no fall back to the other candidates.
    if (!shownName.IsEmpty()) {
        const auto named = std::find_if(candidates.begin(), candidates.end(),
                                        [&](const Candidate& c) { return c.cellName == shownName; });
        return named == candidates.end() ? std::vector<CellKey>{} : std::vector<CellKey>{named->cell};
    }
    if (cellLayerVisible && !candidates.empty())
        return {candidates.back().cell};
    return {};
}

// Lists the cells of the code check under the point by their distance from the check's selected
// cell, nearest first, then adds the clicked cell at the end. LAC is -255 in every key.
std::vector<CellKey> CMapMgr::GetCodeVerifyCellsAtPoint(double x, double y, MapLayerTypeEnum type)
{
    // Other layer types leave before a point is created or a layer searched.
    if (type != MapLayerFreqAndCPIVerify && type != MapLayerFreqAndDownCPIVerify &&
        type != MapLayerFreqAndCustomCPIVerify && type != MapLayerSameCodeVerify)
        return {};
    const moLib::CMoPoint point = PickPoint(x, y);
    if (point.IsEmpty())
        return {};
    const CCellCheckLayer* verification = nullptr;
    moLib::CMoMapLayer shown;
    // -255 stands for "no cell" here and in GetSelectedCI. With several hits the last record's CI
    // remains.
    int clicked = -255;
    for (PickLayer& layer : PickLayers(*this)) {
        if (!layer.setting->GetLayerVisibility() || layer.setting->GetLayerType() != type ||
            layer.layer.GetRecords().GetCount() == 0)
            continue;
        moLib::CMoRecordset hits = layer.Hits(point);
        const moLib::CMoField ci = hits.GetFields().Item(CellFieldName("CI"));
        for (hits.MoveFirst(); !hits.GetEOF(); hits.MoveNext())
            clicked = CellFieldInt(ci);
        // Gives null when the name has no layer object or one of another class, and the next test
        // then passes the layer over.
        const auto* object = dynamic_cast<const CCellCheckLayer*>(FindLayer(layer.name));
        if (clicked != -255 && object && object->GetSelectedCI() != -255) {
            verification = object;
            // The list of pick layers lives only as long as the loop, so the map layer is copied
            // out for the walk over its records below.
            shown = layer.layer;
            break;
        }
    }
    if (!verification)
        return {};
    // One position per CI: the centre of its first sector.
    std::map<int, moLib::CMoPoint> positions;
    moLib::CMoRecordset records = shown.GetRecords();
    const moLib::CMoFields fields = records.GetFields();
    for (records.MoveFirst(); !records.GetEOF(); records.MoveNext()) {
        const moLib::CMoShape sector = fields.Item(moLib::CMoField::kShapeFieldName).GetShape();
        // emplace leaves an existing entry alone, so further sectors of a CI do not move its
        // position. The centroid is still computed for each of them.
        if (!sector.IsEmpty())
            positions.emplace(FieldInt(fields, "CI"), moLib::CMoPolygon(sector.GetDispatch()).GetCentroid());
    }
    // Distances need the selected cell's position; if no sector with a shape carries that CI, the
    // list is empty.
    const auto selected = positions.find(verification->GetSelectedCI());
    if (selected == positions.end())
        return {};
    std::vector<std::pair<double, int>> byDistance;
    for (const auto& [ci, at] : positions)
        byDistance.emplace_back(CalDistance(selected->second.GetX(), selected->second.GetY(), at.GetX(), at.GetY()),
                                ci);
    // The map yields ascending CIs and the stable sort keeps that order for equal distances. CIs
    // 10, 20 and 30 at distances 5, 0 and 5 come out as 20, 10, 30.
    std::stable_sort(byDistance.begin(), byDistance.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<CellKey> cells;
    for (const auto& [distance, ci] : byDistance)
        cells.emplace_back(ci, -255);
    // The last entry is the clicked cell, even if it already stands in the sorted part: after 20,
    // 10, 30 a click on 30 gives 20, 10, 30, 30.
    cells.emplace_back(clicked, -255);
    return cells;
}

// Null when the neighbour optimisation layer does not exist.
ISubject* CMapMgr::GetNeighborOptimizeSubject()
{
    CMapLayerBase* layer = FindLayer(GetNeighborOptimizeLayerName());
    return layer ? layer->GetObserver()->GetSubject() : nullptr;
}

// Returns 0 for TD-SCDMA, 1 for GSM and -1 when there is no layer, stream, result or advice to
// tell from.
int CMapMgr::GetAdviceProtocolType()
{
    ISubject* subject = GetNeighborOptimizeSubject();
    IDataStream* stream = subject ? subject->GetDataStream() : nullptr;
    const CStatResult* statistics = stream ? stream->GetStatResult(subject->GetStatKey()) : nullptr;
    if (!statistics)
        return -1;
    for (const CCellInfoStatResult& cell : statistics->GetNCellOptStatResult()) {
        // The first advice with one of the two protocol names decides for the whole result; advice
        // with another name is passed over.
        for (const Struct_NeighborCellAdvice& advice : cell.GetOptAdvice()) {
            if (advice.strProtocol == "TD-SCDMA")
                return 0;
            if (advice.strProtocol == "GSM")
                return 1;
        }
    }
    return -1;
}
