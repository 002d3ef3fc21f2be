/*
 * Turns the neighbour records of the subject into items that end at the selected cell, and labels
 * them when drawn. PrepareItems leaves early when items remain after the base call; otherwise it
 * finds each neighbour's shape and asks the database mapper whether the relation also exists the
 * other way. DrawItem works from what the item carries, so no record is read while drawing.
 */
#include "checks/CNeighbourCellQueryLayer.h"

#include "basekit/config/CSystemConfig.h"
#include "basekit/geo/GeoMath.h"
#include "forgeworks/CFactory.h"
#include "forgeworks/IDBMapper.h"
#include "layers/LayerManagerServices.h"
#include "layers/ViewAccess.h"
#include "network/CellLookups.h"
#include "network/ProtocolFieldNames.h"
#include "network/ProtocolTypeEnum.h"

#include <cstdlib>

namespace {
constexpr const char* kDetailedLabels = "详细型";
constexpr int kSamePointDigits = 10;
// The relation kinds of the two networks' neighbour lists.
constexpr int kTdRelation = 21;
constexpr int kGsmRelation = 51;
}  // namespace

void CNeighbourCellQueryLayer::PrepareItems()
{
    CCellCheckLayer::PrepareItems();
    ISubject* subject = GetSubject();
    if (!m_vecItems.empty() || !subject)
        return;
    LayerManagerServices& manager = ViewAccess::GetMapMgr(m_pView);
    const moLib::CMoPoint selected = manager.FindCellShape(m_nSelLAC, m_nSelCI);
    if (selected.IsEmpty())
        return;
    const int protocol = GetProtocolType();
    const bool gsm = protocol == GSM;
    CString channelField;
    CString codeField;
    GetFreqCodeFieldNames(protocol, channelField, codeField);
    CellParamRecord cell;
    FindCellByCI(protocol, m_nSelCI, m_nSelLAC, cell);
    IDBMapper* mapper = CFactory::Instance()->CreateDBMapper();
    // A GSM cell's neighbour list is of the GSM relation kind, not the TD-SCDMA one.
    const int kind = gsm ? kGsmRelation : kTdRelation;
    ForEachRecord(subject, [&] {
        // -255 marks an absent value. Outside GSM the LAC is not read and goes as -255 into both
        // the shape lookup and the relation query.
        double ci = -255.0;
        double lac = -255.0;
        GetRecordDouble(subject, "CI", ci);
        if (gsm)
            GetRecordDouble(subject, "LAC", lac);
        const moLib::CMoPoint neighbour = manager.FindCellShape(static_cast<int>(lac), static_cast<int>(ci));
        if (neighbour.IsEmpty())
            return;
        // The neighbour goes in as the owner of the list and the selected cell as the one looked
        // for. Without a mapper the answer is false, so the item becomes one-way.
        const bool listedBack =
            mapper && mapper->HasNeighbourRelation(static_cast<int>(ci), m_nSelCI, static_cast<int>(lac), m_nSelLAC,
                                                   protocol, kind);
        CString channel;
        GetRecordString(subject, channelField, channel);
        // An unknown channel (-255) of the selected cell matches nothing, not even a neighbour
        // that also gives -255.
        const bool sameChannel = cell.Channel != -255 && std::atoi(channel.GetString()) == cell.Channel;
        AddItem(std::make_unique<CCellCheckItem>(neighbour.GetX(), neighbour.GetY(), selected.GetX(), selected.GetY(),
                                                 listedBack ? 0 : 1, sameChannel ? 1 : 0));
    });
}

void CNeighbourCellQueryLayer::DrawItem(CCellCheckItem* item)
{
    if (g_systemConfig.GetImageVerifyInfo().strLabelStyle != kDetailedLabels)
        return;
    CCellCheckLayer::DrawItem(item);
    // Both coordinates must agree; cells that share only a longitude still get their label.
    if (IsEqualDouble(item->m_dX1, item->m_dX2, kSamePointDigits) &&
        IsEqualDouble(item->m_dY1, item->m_dY2, kSamePointDigits))
        return;
    DrawItemLabel(item, item->m_nTag ? "=" : "≠");
}
