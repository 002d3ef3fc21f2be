/*
 * Checks one chosen cell against the cells that reuse its code: it loads them all, links each to
 * the chosen cell and draws the two isolation distances as circles. InitData collects the other
 * cells in m_setOtherCI and works out the check extent; PrepareItems later makes one line per cell
 * of that set that has a shape on the map. DrawItem draws line and label in the detailed style,
 * and its first call after PrepareItems also draws the circles, through m_bDrawCircles.
 */
#include "checks/CCodeVerifyLayer.h"

#include "basekit/config/CSystemConfig.h"
#include "basekit/geo/GeoMath.h"
#include "cells/CellRecordFields.h"
#include "checks/CheckItemGeometry.h"
#include "forgeworks/CFactory.h"
#include "forgeworks/IDBMapper.h"
#include "layers/LayerManagerServices.h"
#include "layers/TableDescBuilder.h"
#include "layers/ViewAccess.h"
#include "listenkit/ISubject.h"
#include "molib/geometry/ShapeType.h"
#include "network/ProtocolTypeEnum.h"

#include <algorithm>

namespace {
constexpr int kTextSize = 256;
constexpr COLORREF kTooClose = 0x0000FF;  // red
constexpr COLORREF kCircleLine = 0;  // black
constexpr const char* kDetailedLabels = "详细型";
}  // namespace

CCodeVerifyLayer::CCodeVerifyLayer(CGeopane* view, checks::CodeReuse reuse)
    : CCellCheckLayer(view), m_reuse(reuse), m_strSynField(CellFieldName("CellSynIndex"))
{}

int CCodeVerifyLayer::BuildTableDesc()
{
    m_tableDesc.SetSymbolType(moLib::moShapeTypePolygon);
    TableDescBuilder table(m_tableDesc);
    table.Text("CellName", kTextSize);
    table.Integer(CellFieldName("CI"), 10);
    table.Integer(m_strSynField, 20);
    table.Integer(kMainField, 1);
    table.Text(kLabelField, kTextSize);
    return TRUE;
}

// Collects the CIs in a set, so a cell named by several records appears once. The chosen cell's
// record matters just for the custom groups, where a channel must be shared.
std::set<int> CCodeVerifyLayer::OtherCells(ISubject* subject)
{
    std::set<int> cells;
    IDBMapper* mapper = CFactory::Instance()->CreateDBMapper();
    CellParamRecord chosen;
    mapper->GetCellByCI(m_nSelCI, chosen);
    if (subject->IsEmpty())
        return cells;
    ForEachRecord(subject, [&] {
        // A field that writes nothing leaves -255, which the test for ci <= 0 rejects along with
        // zero.
        double ci = -255.0;
        subject->GetFieldValue(m_bPairRecords ? "CI2" : "CI1", ci);
        CellParamRecord other;
        // A cell without position can be neither drawn nor linked.
        if (ci <= 0 || !mapper->GetCellByCI(static_cast<int>(ci), other) || !IsValidLont(other.Longitude) ||
            !IsValidLati(other.Latitude))
            return;
        if (m_reuse != checks::CodeReuse::SameCustomGroup || checks::ShareFrequency(chosen, other))
            cells.insert(static_cast<int>(ci));
    });
    return cells;
}

void CCodeVerifyLayer::InitData(ISubject* subject)
{
    m_bItemsDirty = 1;
    IDBMapper* mapper = CFactory::Instance()->CreateDBMapper();
    if (!subject || GetMapLayer().IsEmpty() || !mapper)
        return;
    // Must be known before OtherCells runs, because it decides whether "CI2" or "CI1" names the
    // other cell.
    m_bPairRecords = mapper->CheckTable("tbl_AdjCell");
    m_setOtherCI = OtherCells(subject);
    m_distances = checks::IsolationOf(m_reuse);
    // Emptied first, so a chosen cell without a valid position does not keep the extent of the
    // load before.
    m_checkExtent = {};
    CellParamRecord chosen;
    if (m_nSelCI > 0 && mapper->GetCellByCI(m_nSelCI, chosen) && IsValidLont(chosen.Longitude) &&
        IsValidLati(chosen.Latitude)) {
        // The larger distance makes the extent hold both circles: 3000 and 5000 give a radius of
        // 5000.
        const double r = std::max(m_distances.ordinary, m_distances.sameSite);
        const checks::RadiusDegrees d = checks::RadiusInDegrees(chosen.Latitude, r);
        // The corners go in as left, top, right, bottom, with the top at the higher latitude. At
        // longitude 116.00 and latitude 40.00, with 0.02 and 0.01 degrees, that is 115.98, 40.01,
        // 116.02, 39.99.
        m_checkExtent = moLib::CMoRectangle::Make(chosen.Longitude - d.lon, chosen.Latitude + d.lat,
                                                  chosen.Longitude + d.lon, chosen.Latitude - d.lat);
    }
    // A copy, so that adding the chosen cell for loading does not put it into m_setOtherCI, from
    // which the lines are made.
    std::set<int> shown = m_setOtherCI;
    if (m_nSelCI > 0)
        shown.insert(m_nSelCI);
    LoadCellsOf(shown);
}

// Expects m_nOtherCI and both ends to be set. The line starts at the other cell; when just that
// cell lists the chosen one, the ends are exchanged and it starts at the chosen cell.
void CCodeVerifyLayer::SetPairFlags(CCodeVerifyItem& item)
{
    IDBMapper* mapper = CFactory::Instance()->CreateDBMapper();
    const bool listed = mapper->GetNeighbourState(m_nSelCI, item.m_nOtherCI) == 2;
    const bool listedBack = mapper->GetNeighbourState(item.m_nOtherCI, m_nSelCI) == 2;
    item.m_nTag = listed || listedBack ? 1 : 0;
    item.m_bOneWay = listed && listedBack ? 0 : 1;
    if (listedBack && !listed) {
        std::swap(item.m_dX1, item.m_dX2);
        std::swap(item.m_dY1, item.m_dY2);
    }
}

void CCodeVerifyLayer::PrepareItems()
{
    CCellCheckLayer::PrepareItems();
    // Set again before the early return below, so the circles are drawn in each pass even when the
    // items are kept. The distances are renewed here for the same reason.
    m_bDrawCircles = true;
    m_distances = checks::IsolationOf(m_reuse);
    if (!m_vecItems.empty())
        return;
    LayerManagerServices& manager = ViewAccess::GetMapMgr(m_pView);
    const moLib::CMoPoint chosen = manager.FindCellShape(-255, m_nSelCI);
    // -255 marks a chosen cell without a shape; IsItemValid then judges the lines that would end
    // there.
    m_dSelX = chosen.IsEmpty() ? -255.0 : chosen.GetX();
    m_dSelY = chosen.IsEmpty() ? -255.0 : chosen.GetY();
    IDBMapper* mapper = CFactory::Instance()->CreateDBMapper();
    for (const int ci : m_setOtherCI) {
        const moLib::CMoPoint other = manager.FindCellShape(-255, ci);
        if (other.IsEmpty())
            continue;
        auto item = std::make_unique<CCodeVerifyItem>(other.GetX(), other.GetY(), m_dSelX, m_dSelY, 0);
        if (!checks::IsItemValid(*item))
            continue;
        // SetPairFlags looks up the relations by this CI, so it has to be filled in first.
        item->m_nOtherCI = ci;
        item->m_nRelationType = mapper->GetCellRelationType(m_nSelCI, ci);
        SetPairFlags(*item);
        m_vecItems.push_back(std::move(item));
    }
}

void CCodeVerifyLayer::DrawItem(CCellCheckItem* item)
{
    auto* pair = static_cast<CCodeVerifyItem*>(item);
    if (g_systemConfig.GetImageVerifyInfo().strLabelStyle == kDetailedLabels) {
        const std::optional<double> d = GetCellDistanceByCI(m_nSelCI, pair->m_nOtherCI);
        // An unknown distance is not too close, and neither is one equal to the limit; the line is
        // then drawn without a colour of its own.
        const bool tooClose = d && *d < checks::IsolationFor(m_distances, pair->m_nRelationType);
        DrawItemLine(pair, pair->m_nTag != 0, tooClose ? std::optional<COLORREF>(kTooClose) : std::nullopt);
        DrawItemLabel(pair, FormatCellDistance(m_nSelCI, pair->m_nOtherCI));
    }
    if (!m_bDrawCircles)
        return;
    // Cleared at once, so the remaining items of the pass do not draw the same circles again. With
    // no items at all DrawItem is not reached and no circle is drawn from here.
    m_bDrawCircles = false;
    const moLib::CMoPoint centre = moLib::CMoPoint::Make(m_dSelX, m_dSelY);
    // The larger circle gets TRUE and the smaller FALSE: with ordinary 3000 and sameSite 5000,
    // ordinary gets FALSE. For equal distances ordinary gets TRUE.
    const bool ordinaryFirst = m_distances.ordinary < m_distances.sameSite;
    DrawRadiusCircle(centre, m_distances.ordinary, ordinaryFirst ? FALSE : TRUE, kCircleLine);
    DrawRadiusCircle(centre, m_distances.sameSite, ordinaryFirst ? TRUE : FALSE, kCircleLine);
}
