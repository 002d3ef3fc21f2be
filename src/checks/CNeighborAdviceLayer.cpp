/*
 * Shows the neighbour advice for a chosen serving cell and lets single relations be edited.
 * LoadAdvice copies the statistics into m_vecStatResults and fills the layer with the sectors
 * concerned; PrepareItems turns the same entry into lines from neighbour to serving cell, and
 * DrawItems draws them over a radius circle. EditRelation changes the copied results, not the
 * features or lines already made. A LAC or CI of -255 means none.
 */
#include "checks/CNeighborAdviceLayer.h"

#include "checks/AdviceKinds.h"
#include "checks/CheckItemGeometry.h"
#include "feedsource/IDataStream.h"
#include "feedsource/analysis/CStatResult.h"
#include "layers/LayerManagerServices.h"
#include "layers/ViewAccess.h"
#include "listenkit/ISubject.h"
#include "mapctl/CMap1Ex.h"
#include "mapctl/CreateLine.h"
#include "molib/data/wrappers/CMoRecordset.h"
#include "molib/render/CMoGroupRenderer.h"
#include "molib/render/CMoValueMapRenderer.h"

#include <algorithm>

namespace {
constexpr const char* kGsm = "GSM";
constexpr const char* kTdScdma = "TD-SCDMA";
constexpr short kAdviceLineSize = 2;
constexpr double kMetresPerKm = 1000.0;
}  // namespace

// A CI is required, and a LAC too unless the protocol is TD-SCDMA: CI 5001 with LAC -255 passes as
// TD-SCDMA but not as GSM.
bool CNeighborAdviceLayer::IsDrawable(const Struct_NeighborCellAdvice& advice)
{
    return advice.nCI != -255 && (advice.strProtocol == kTdScdma || advice.nLAC != -255);
}

// One GSM advice is enough; an entry without advice gives false, which is why EditRelation handles
// that case apart.
bool CNeighborAdviceLayer::IsGsmEntry(const CCellInfoStatResult& entry)
{
    const std::vector<Struct_NeighborCellAdvice> advice = entry.GetOptAdvice();
    return std::any_of(advice.begin(), advice.end(), [](const auto& a) { return a.strProtocol == kGsm; });
}

// The pointer leads into m_vecStatResults, so it must not be kept across anything that refills or
// resizes that vector. Null means the cell has no entry.
CCellInfoStatResult* CNeighborAdviceLayer::FindEntry(int servingCI)
{
    const auto found = std::find_if(m_vecStatResults.begin(), m_vecStatResults.end(),
                                    [&](const CCellInfoStatResult& entry) { return entry.GetSCellCI() == servingCI; });
    return found == m_vecStatResults.end() ? nullptr : &*found;
}

void CNeighborAdviceLayer::LoadAdvice()
{
    m_bItemsDirty = 1;
    // The statistics are fetched while the vector is empty and kept afterwards, so relations
    // changed by EditRelation survive a later call.
    if (m_vecStatResults.empty()) {
        ISubject* subject = ViewAccess::GetMapMgr(m_pView).GetNeighborOptimizeSubject();
        IDataStream* stream = subject ? subject->GetDataStream() : nullptr;
        const CStatResult* statistics = stream ? stream->GetStatResult(subject->GetStatKey()) : nullptr;
        if (!statistics)
            return;
        m_vecStatResults = statistics->GetNCellOptStatResult();
    }
    if (const CCellInfoStatResult* entry = FindEntry(m_nSelCI))
        LoadFeatures(*entry);
}

// Replaces the features of the layer: the old ones are deleted first, and nothing is added if that
// fails.
void CNeighborAdviceLayer::LoadFeatures(const CCellInfoStatResult& entry)
{
    moLib::CMoMapLayer layer = GetMapLayer();
    if (layer.IsEmpty() || !DeleteFeatures())
        return;
    LayerManagerServices& manager = ViewAccess::GetMapMgr(m_pView);
    moLib::CMoRecordset records = layer.GetRecords();
    moLib::CMoField shape = records.GetFields().Item(moLib::CMoField::kShapeFieldName);
    // Both shapes are needed: the point supplies the feature's X and Y, the sector becomes its
    // shape. Mind the argument order, which is CI then LAC for the sector but LAC then CI for the
    // point.
    const auto add = [&](int ci, int lac) {
        const moLib::CMoShape sector = manager.GetTopCellSector(ci, lac);
        const moLib::CMoPoint point = manager.FindCellShape(lac, ci);
        if (sector.IsEmpty() || point.IsEmpty())
            return;
        AddFeature(records, point.GetX(), point.GetY(), [&] { shape.SetValue(sector); });
    };
    for (const Struct_NeighborCellAdvice& advice : entry.GetOptAdvice())
        if (IsDrawable(advice))
            add(advice.nCI, advice.nLAC);
    m_shpSelected = manager.FindCellShape(m_nSelLAC, m_nSelCI);
    // The serving cell joins its neighbours as the last feature, before editing is stopped below.
    add(m_nSelCI, m_nSelLAC);
    records.SetAutoFlush(TRUE);
    records.StopEditing();
    // Drawn and labelled as the update road draws a layer, and as the layer reopens.
    InitRender();
    manager.ApplyLayerSetting(m_strLayerName);
}

// Carries the layer's own symbol over to a value map renderer inside a group renderer. The new
// renderer is set at the very end, so a failed creation leaves the layer with the one it had.
void CNeighborAdviceLayer::InitRender()
{
    moLib::CMoMapLayer layer = GetMapLayer();
    const moLib::CMoSymbol own = layer.IsEmpty() ? moLib::CMoSymbol() : moLib::CMoSymbol(layer.GetSymbol());
    if (!own)
        return;
    moLib::CMoGroupRenderer group;
    moLib::CMoValueMapRenderer sectors;
    if (!group.CreateDispatch("MapObjects2.GroupRenderer")) {
        ShowError("创建GroupRenderer失败!");
        return;
    }
    if (!sectors.CreateDispatch("MapObjects2.ValueMapRenderer")) {
        ShowError("创建ValueMapRenderer失败!");
        return;
    }
    sectors.SetSymbolType(own.GetSymbolType());
    // No values are added here, so the features are drawn with the default symbol, which therefore
    // takes over the layer's look property by property.
    sectors.SetUseDefault(TRUE);
    moLib::CMoSymbol each = sectors.GetDefaultSymbol();
    each.SetColor(own.GetColor());
    each.SetStyle(own.GetStyle());
    each.SetSize(own.GetSize());
    each.SetOutline(own.GetOutline());
    each.SetOutlineColor(own.GetOutlineColor());
    group.Add(sectors.GetDispatch());
    layer.SetRenderer(group.GetDispatch());
}

// Lines already made are kept. Otherwise the serving cell must have a shape, and neighbours
// without one are passed over.
void CNeighborAdviceLayer::PrepareItems()
{
    CCellCheckLayer::PrepareItems();
    const CCellInfoStatResult* entry = FindEntry(m_nSelCI);
    if (!m_vecItems.empty() || !entry)
        return;
    LayerManagerServices& manager = ViewAccess::GetMapMgr(m_pView);
    const moLib::CMoPoint serving = manager.FindCellShape(m_nSelLAC, m_nSelCI);
    if (serving.IsEmpty())
        return;
    for (const Struct_NeighborCellAdvice& advice : entry->GetOptAdvice()) {
        const moLib::CMoPoint neighbour = manager.FindCellShape(advice.nLAC, advice.nCI);
        if (!IsDrawable(advice) || neighbour.IsEmpty())
            continue;
        auto line = std::make_unique<CNeighborAdviceLine>(neighbour.GetX(), neighbour.GetY(), serving.GetX(),
                                                          serving.GetY(), 0, 1);
        line->m_strAdvice = advice.strAdvice;
        AddItem(std::move(line));
    }
    // The centre and radius of the circle are set when at least one line exists. The radius comes
    // in km and is kept in metres: 1.5 becomes 1500.
    if (!m_vecItems.empty()) {
        m_shpSelected = serving;
        m_dNeighbourRadius = entry->GetNCellRadius() * kMetresPerKm;
    }
}

// Does not call the base drawing, so it has to prepare the items itself. Without lines there is no
// circle either.
void CNeighborAdviceLayer::DrawItems()
{
    PrepareItems();
    if (m_vecItems.empty() || m_shpSelected.IsEmpty())
        return;
    if (!m_symLine.IsEmpty()) {
        m_symLine.SetColor(0);
        m_symLine.SetStyle(moLib::moSolidLine);
        // The width is set here for all lines; DrawItem changes just colour and style.
        m_symLine.SetSize(kAdviceLineSize);
    }
    DrawRadiusCircle(m_shpSelected, m_dNeighbourRadius, FALSE);
    for (const std::unique_ptr<CCellCheckItem>& item : m_vecItems)
        DrawItem(item.get());
}

// Advice that AdviceLineOf has no style for is not drawn. The symbol is shared by the lines, so
// both colour and style are set before each one.
void CNeighborAdviceLayer::DrawItem(CCellCheckItem* item)
{
    const std::optional<checks::AdviceLine> style =
        checks::AdviceLineOf(static_cast<CNeighborAdviceLine*>(item)->m_strAdvice);
    if (!style || m_symLine.IsEmpty())
        return;
    m_symLine.SetColor(style->colour);
    m_symLine.SetStyle(style->style);
    const moLib::CMoLine line = CreateLine(item->m_dX1, item->m_dY1, item->m_dX2, item->m_dY2);
    if (!line.IsEmpty())
        ViewAccess::GetMapPtr(m_pView)->DrawShape(line, m_symLine.GetDispatch());
}

// Works as a switch: an existing relation is deleted (1), a missing one is added as manual advice
// (0), so a second call undoes the first. -1 means no entry for the serving cell, or a LAC that
// does not fit its kind.
int CNeighborAdviceLayer::EditRelation(int servingCI, int neighbourCI, int neighbourLAC)
{
    CCellInfoStatResult* entry = FindEntry(servingCI);
    if (!entry)
        return -1;
    // The serving cell's own advice says whether its neighbours are GSM cells; without advice the
    // edit's LAC does.
    const bool gsm = entry->GetOptAdvice().empty() ? neighbourLAC != -255 : IsGsmEntry(*entry);
    // GSM neighbours need a LAC and the others must have none: LAC -255 is refused for a GSM
    // entry, and LAC 4301 for a TD-SCDMA one. For an entry without advice the two sides are equal
    // and the edit passes.
    if (gsm != (neighbourLAC != -255))
        return -1;
    if (entry->DeleteOptAdvice(neighbourCI, neighbourLAC))
        return 1;
    entry->AddOptAdvice({checks::kManualAdvice, neighbourLAC, neighbourCI, gsm ? kGsm : kTdScdma});
    return 0;
}
