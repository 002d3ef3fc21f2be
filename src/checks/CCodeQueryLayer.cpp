/*
 * Finds the cell pairs that lie closer than the isolation distance of their relation, loads the
 * cells of those pairs and draws a line per pair. InitData fixes the order: thresholds and record
 * form first, then ComputePairs fills m_pairs and m_pairCells, LoadCellsOf brings in the cells,
 * and MakePairLines turns the pairs into items. Later drawings reuse m_pairs without reading the
 * records again: PrepareItems rebuilds missing lines from it, and DoSelect picks out the pairs of
 * the selected cells. Distances in m_pairs are metres.
 */
#include "checks/CCodeQueryLayer.h"

#include "basekit/geo/GeoMath.h"
#include "basekit/progress/CProgressWnd.h"
#include "cells/CellRecordFields.h"
#include "cells/CellRowSet.h"
#include "checks/CheckItemGeometry.h"
#include "forgeworks/CFactory.h"
#include "forgeworks/IDBMapper.h"
#include "layers/LayerManagerServices.h"
#include "layers/LoadProgress.h"
#include "layers/TableDescBuilder.h"
#include "layers/ViewAccess.h"
#include "listenkit/ISubject.h"
#include "molib/data/wrappers/CMoRecordset.h"
#include "molib/geometry/ShapeType.h"
#include "network/ProtocolTypeEnum.h"

namespace {
constexpr int kTextSize = 256;
// COLORREF keeps red in its low byte, so 0x0000FF is red here and not blue as in RRGGBB notation.
constexpr COLORREF kSelectedColour = 0x0000FF;  // red
constexpr double kMetresPerKm = 1000.0;
// The query's three steps, each under its progress window.
constexpr const char* kPairsStep = "[1/3]计算不满足隔离要求的小区对...";
constexpr const char* kCellsStep = "[2/3]绘制小区...";
constexpr const char* kLinesStep = "[3/3]创建连线...";

// Reads a field as a double; -255 is what the caller gets when the call writes nothing into the
// value, so a missing "Distance" is negative and counts as no distance.
double FieldOf(ISubject* subject, const char* name)
{
    double value = -255.0;
    subject->GetFieldValue(name, value);
    return value;
}
}  // namespace

CCodeQueryLayer::CCodeQueryLayer(CGeopane* view, checks::CodeReuse reuse)
    : CCellCheckLayer(view), m_reuse(reuse), m_strSynField(CellFieldName("CellSynIndex"))
{}

CCodeQueryLayer::~CCodeQueryLayer() = default;

int CCodeQueryLayer::BuildTableDesc()
{
    m_tableDesc.SetSymbolType(moLib::moShapeTypePolygon);
    TableDescBuilder table(m_tableDesc);
    table.Text("CellName", kTextSize);
    table.Integer(CellFieldName("CI"), 10);
    table.Integer(m_strSynField, 20);
    table.Integer(CellFieldName("MNC"), 5);
    table.Text(kLabelField, kTextSize);
    return TRUE;
}

void CCodeQueryLayer::LoadThresholds()
{
    m_distances = checks::IsolationOf(m_reuse);
}

// A null subject, an empty map layer or no mapper ends the load early, and the pairs and lines of
// the load before then stay as they are.
void CCodeQueryLayer::InitData(ISubject* subject)
{
    m_bItemsDirty = 1;
    IDBMapper* mapper = CFactory::Instance()->CreateDBMapper();
    if (!subject || GetMapLayer().IsEmpty() || !mapper)
        return;
    // The thresholds and m_bPairRecords must be set before ComputePairs, which compares with the
    // first and reads the records in the form the second tells.
    LoadThresholds();
    m_bPairRecords = mapper->CheckTable("tbl_AdjCell");
    m_strSubjectName = subject->GetName();
    // TakeCellRow refuses a CI that is already in this set, so without the clearing a cell taken
    // in one load would be refused in the next.
    m_setDrawnCI.clear();
    ComputePairs(subject);
    LoadCellsOf(m_pairCells);
    // The lines are the load's last step rather than the first drawing's: a progress window
    // cannot show while the map is being drawn.
    CCellCheckLayer::PrepareItems();
    // The base version ran just before under its qualified name, because the override of this
    // class would build the lines itself, without a progress window.
    m_vecItems = MakePairLines(true);
}

const char* CCodeQueryLayer::LoadText(ISubject*)
{
    return kCellsStep;
}

bool CCodeQueryLayer::NeedsSharedChannel() const
{
    return m_reuse == checks::CodeReuse::SameCustomGroup;
}

// Without the channel requirement the answer is true and the two records are not looked at: the
// subject's records are then taken as reusing the code already.
bool CCodeQueryLayer::ReuseTogether(const CellParamRecord& a, const CellParamRecord& b) const
{
    return !NeedsSharedChannel() || checks::ShareFrequency(a, b);
}

// Writes d once both positions are valid, even when the pair turns out far enough apart; with an
// invalid position d keeps the caller's value and the pair is not too close.
bool CCodeQueryLayer::IsPairTooClose(const CellParamRecord& a, const CellParamRecord& b, double& d)
{
    if (!IsValidLont(a.Longitude) || !IsValidLont(b.Longitude) || !IsValidLati(a.Latitude) || !IsValidLati(b.Latitude))
        return false;
    d = CalDistance(a.Longitude, a.Latitude, b.Longitude, b.Latitude);
    IDBMapper* mapper = CFactory::Instance()->CreateDBMapper();
    // The limit depends on the relation of the two cells, so the same distance can be a violation
    // for one pair and none for another. The comparison is strict: with a limit of 1000, 999.9 is
    // too close and 1000 is not.
    return d < checks::IsolationFor(m_distances, mapper->GetCellRelationType(a.CI, b.CI));
}

// Ready pairs are filtered by their stored distance; grouped cells are compared with the earlier
// cells of their group and the distance is calculated. Both ways store metres under the ordered CI
// pair, and a key met again takes the later distance.
void CCodeQueryLayer::ComputePairs(ISubject* subject)
{
    // Made apart and taken over at the end: a drawing while the progress window lets the map
    // repaint finds the pairs of the last load, never some of the new ones.
    std::map<CellSepPair, double> pairs;
    IDBMapper* mapper = CFactory::Instance()->CreateDBMapper();
    CProgressWnd window;
    window.GoModal();
    window.SetText(kPairsStep);
    window.SetRange(0, subject->GetRecordTotal(), 1);
    LoadProgress progress(window);
    std::vector<CellParamRecord> group;
    int groupIndex = 0;
    // Each look-up fills a fresh record: a cell not found takes nothing of the one before.
    const auto cellOf = [&](int ci) {
        CellParamRecord cell;
        mapper->GetCellByCI(ci, cell);
        return cell;
    };
    ForEachRecord(subject, [&] {
        (void)progress.Step();
        // The fields are read as doubles and cut to int, the type the mapper and the pair keys
        // use.
        const int ci1 = static_cast<int>(FieldOf(subject, "CI1"));
        if (m_bPairRecords) {
            const int ci2 = static_cast<int>(FieldOf(subject, "CI2"));
            // Stored in km but compared and kept in metres: 0.8 becomes 800, which violates a
            // limit of 1000 and is stored as 800.
            const double km = FieldOf(subject, "Distance");
            // A negative distance is none: a cell without position is in no violating pair. The
            // cells themselves matter only to a reuse that needs a channel in common.
            if (km >= 0 &&
                km * kMetresPerKm < checks::IsolationFor(m_distances, mapper->GetCellRelationType(ci1, ci2)) &&
                (!NeedsSharedChannel() || ReuseTogether(cellOf(ci1), cellOf(ci2))))
                pairs[{ci1, ci2}] = km * kMetresPerKm;
            // Ends the work on this record, not the loop; what follows is for grouped cells.
            return;
        }
        const CellParamRecord first = cellOf(ci1);
        const int index = static_cast<int>(FieldOf(subject, "GROUPINDEX"));
        // A change of index starts a new group, so the records of one group must follow each
        // other: indexes 1, 1, 2, 1 give three groups, and the last cell is not compared with the
        // first two. The start value 0 does no harm, as the group is still empty then.
        if (index != groupIndex) {
            groupIndex = index;
            group.clear();
        }
        // The new cell is tested before it joins the group, so it does not meet its own entry and
        // two entries are tested once. The fourth cell of a group brings three tests, six in all.
        // The earlier cell comes first in the key.
        for (const CellParamRecord& member : group) {
            double d = 0;
            if (ReuseTogether(member, first) && IsPairTooClose(member, first, d))
                pairs[{member.CI, ci1}] = d;
        }
        group.push_back(first);
    });
    // m_pairCells is derived from m_pairs and must be rebuilt whenever the pairs change; the set
    // keeps a cell of several pairs once.
    m_pairs = std::move(pairs);
    m_pairCells.clear();
    for (const auto& [pair, metres] : m_pairs) {
        m_pairCells.insert(pair.first);
        m_pairCells.insert(pair.second);
    }
}

// The order of the test matters: a cell outside the pairs is turned away before the insert, and
// the insert succeeds for the first row of a CI, so later rows of the same cell are refused.
bool CCodeQueryLayer::TakeCellRow(const CellRowSet& rows, std::size_t row)
{
    double ci = -255.0;
    rows.RowFieldValue(row, rows.FindColumn("CI"), ci);
    const int key = static_cast<int>(ci);
    return IsCellInPairs(key) && m_setDrawnCI.insert(key).second;
}

// The line starts at the second cell and ends at the first. An end whose shape is empty keeps the
// item's initial coordinates, and null is returned when IsItemValid rejects the result, so callers
// must test the pointer.
std::unique_ptr<CCellCheckLabelItem> CCodeQueryLayer::MakePairItem(int ci1, int ci2)
{
    auto item = std::make_unique<CCellCheckLabelItem>();
    if (const moLib::CMoPoint second = GetCellShape(ci2, -255); !second.IsEmpty()) {
        item->m_dX1 = second.GetX();
        item->m_dY1 = second.GetY();
    }
    if (const moLib::CMoPoint first = GetCellShape(ci1, -255); !first.IsEmpty()) {
        item->m_dX2 = first.GetX();
        item->m_dY2 = first.GetY();
    }
    if (!checks::IsItemValid(*item))
        return nullptr;
    SetPairLinks(ci1, ci2, *item);
    return item;
}

// Needs both ends filled in, since it may exchange them. When just the second cell has the first
// as neighbour, the line is turned to start at the first cell, with m_bRelated and m_bOneWay both
// 1. Relations in both directions give 1 and 0 and leave the ends alone.
void CCodeQueryLayer::SetPairLinks(int ci1, int ci2, CCellCheckLabelItem& item)
{
    IDBMapper* mapper = CFactory::Instance()->CreateDBMapper();
    const bool forward = mapper->GetNeighbourState(ci1, ci2) == 2;
    const bool backward = mapper->GetNeighbourState(ci2, ci1) == 2;
    item.m_bRelated = forward || backward ? 1 : 0;
    item.m_bOneWay = forward != backward ? 1 : 0;
    if (backward && !forward) {
        std::swap(item.m_dX1, item.m_dX2);
        std::swap(item.m_dY1, item.m_dY2);
    }
}

std::vector<std::unique_ptr<CCellCheckItem>> CCodeQueryLayer::MakePairLines(bool showProgress)
{
    std::optional<CProgressWnd> window;
    if (showProgress) {
        window.emplace();
        window->GoModal();
        window->SetText(kLinesStep);
        window->SetRange(0, static_cast<int>(m_pairs.size()), 1);
    }
    // Declared after the window it reports to, so it is destroyed before the window is.
    std::optional<LoadProgress> progress;
    if (window)
        progress.emplace(*window);
    std::vector<std::unique_ptr<CCellCheckItem>> lines;
    for (const auto& [pair, metres] : m_pairs) {
        if (std::unique_ptr<CCellCheckLabelItem> item = MakePairItem(pair.first, pair.second))
            lines.push_back(std::move(item));
        if (progress)
            (void)progress->Step();
    }
    return lines;
}

// Lines of a subject with another name are dropped, then missing lines are made from m_pairs as it
// stands; the pairs themselves change in InitData. This runs during drawing, hence no progress
// window.
void CCodeQueryLayer::PrepareItems()
{
    CCellCheckLayer::PrepareItems();
    ISubject* subject = GetSubject();
    if (!subject)
        return;
    if (subject->GetName() != m_strSubjectName)
        m_vecItems.clear();
    if (m_vecItems.empty())
        m_vecItems = MakePairLines(false);
}

// The cast relies on m_vecItems of this layer being filled by MakePairLines, which makes label
// items.
void CCodeQueryLayer::DrawItem(CCellCheckItem* item)
{
    auto* pair = static_cast<CCellCheckLabelItem*>(item);
    DrawItemLine(pair, pair->m_bRelated != 0);
    if (!pair->m_strLabel.IsEmpty())
        DrawItemLabel(pair, pair->m_strLabel);
}

int CCodeQueryLayer::DoSelect()
{
    int mode = -1;
    const LPDISPATCH selection = ViewAccess::GetMapMgr(m_pView).GetSelectedRecords(m_strLayerName, &mode);
    if (!selection)
        return 0;
    m_vecSelItems.clear();
    moLib::CMoRecordset records(selection);
    const moLib::CMoFields fields = records.GetFields();
    // A pair is reached from either of its cells and may be stored in both orders. With 101 and
    // 102 selected, (101, 102) is taken at 101 and skipped at 102, and (102, 101) is skipped too.
    std::set<CellSepPair> handled;
    for (records.MoveFirst(); !records.GetEOF(); records.MoveNext()) {
        const int ci = CellFieldInt(fields.Item(CellFieldName("CI")));
        for (const auto& [pair, metres] : m_pairs) {
            if ((pair.first != ci && pair.second != ci) || handled.contains(pair) ||
                handled.contains({pair.second, pair.first}))
                continue;
            // Marked before the item is made, so a pair that cannot be drawn is not tried again
            // for its other cell.
            handled.insert(pair);
            if (std::unique_ptr<CCellCheckLabelItem> item = MakePairItem(pair.first, pair.second)) {
                item->m_strLabel.Format("Dis:%.1f(m)", metres);
                m_vecSelItems.push_back(std::move(item));
            }
        }
    }
    return 1;
}

// The selected pairs come after the ordinary lines, so the red ones lie over them. The selection
// is read afresh at each drawing, and without one the old items are kept but not drawn.
void CCodeQueryLayer::DrawItems()
{
    CCellCheckLayer::DrawItems();
    if (!DoSelect())
        return;
    for (const std::unique_ptr<CCellCheckLabelItem>& item : m_vecSelItems) {
        DrawItemLine(item.get(), item->m_bRelated != 0, kSelectedColour);
        DrawItemLabel(item.get(), item->m_strLabel);
    }
}
