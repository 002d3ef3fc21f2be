// The layer manager's edits of neighbour relations from the verify tools, and the log of the
// changes they made.
#include "mapmgr/CMapMgr.h"

#include "afx/resources/CResourceHandle.h"
#include "cells/CCellLayer.h"
#include "checks/NetworkProducers.h"
#include "forgeworks/CFactory.h"
#include "forgeworks/IDBMapper.h"
#include "layers/LayerProtocolType.h"
#include "listenkit/ISubject.h"
#include "mapmgr/CNCellModifyLogDialog.h"

#include <algorithm>

namespace {

// The relation kinds: TD-SCDMA and GSM neighbour lists, GSM neighbours of TD-SCDMA cells.
constexpr int kTdRelation = 21;
constexpr int kTdGsmRelation = 31;
constexpr int kGsmRelation = 51;
// The log's protocol of a GSM neighbour of a TD-SCDMA cell.
constexpr int kTdGsmLog = 3;
constexpr int kAdded = 0;
constexpr int kDeleted = 1;

}  // namespace

void CMapMgr::ToggleNeighbour(int ci1, int ci2, int lac1, int lac2)
{
    const bool same = ci1 == ci2 && lac1 == lac2;
    const bool unknown = (ci1 == -255 && lac1 == -255) || (ci2 == -255 && lac2 == -255);
    const bool mixed = (lac1 == -255) != (lac2 == -255);
    if (same || unknown || mixed)
        return;
    const int protocol = GetLayerProtocolType(FindCellLayer(ci1, lac1));
    // A relation joins two cells of one network.
    if (GetLayerProtocolType(FindCellLayer(ci2, lac2)) != protocol)
        return;
    IDBMapper* mapper = CFactory::Instance()->CreateDBMapper();
    if (!mapper)
        return;
    // Whether the relation exists is asked of the network's own neighbour lists.
    const int kind = protocol == GSM ? kGsmRelation : kTdRelation;
    if (mapper->HasNeighbourRelation(ci1, ci2, lac1, lac2, protocol, kind))
        DeleteNeighbour(ci1, ci2, lac1, lac2, protocol);
    else
        AddNeighbour(ci1, ci2, lac1, lac2, protocol);
}

void CMapMgr::ToggleTDGSMNeighbour(int tdCI, int gsmCI, int gsmLAC)
{
    IDBMapper* mapper = CFactory::Instance()->CreateDBMapper();
    if (tdCI == -255 || gsmCI == -255 || gsmLAC == -255 || !mapper)
        return;
    if (mapper->HasNeighbourRelation(tdCI, gsmCI, -255, gsmLAC, TDSCDMA, kTdGsmRelation))
        DeleteTDGSMNeighbour(tdCI, gsmCI, gsmLAC);
    else
        AddTDGSMNeighbour(tdCI, gsmCI, gsmLAC);
}

void CMapMgr::EditNeighbour(int action, int ci1, int ci2, int lac1, int lac2, int protocol)
{
    IDBMapper* mapper = CFactory::Instance()->CreateDBMapper();
    const int kind = protocol == GSM ? kGsmRelation : kTdRelation;
    const int done = !mapper            ? 0
                     : action == kAdded ? mapper->AddNeighbourRelation(ci1, ci2, lac1, lac2, protocol, kind)
                                        : mapper->DeleteNeighbourRelation(ci1, ci2, lac1, lac2, protocol, kind);
    if (done != 1)
        return;
    LogNeighbourChange({ci1, lac1, ci2, lac2, protocol, action});
    // The checks of the network's relations are stale: their subjects tell their observers, the
    // manager's first, which fills them again, then the layers, which load them.
    for (const checks::NetworkProducer& producer : checks::NetworkProducers()) {
        if (ISubject* subject = producer.relations ? GetProducerSubject(protocol, producer.name) : nullptr)
            subject->Notify();
    }
}

void CMapMgr::AddNeighbour(int ci1, int ci2, int lac1, int lac2, int protocol)
{
    EditNeighbour(kAdded, ci1, ci2, lac1, lac2, protocol);
}

void CMapMgr::DeleteNeighbour(int ci1, int ci2, int lac1, int lac2, int protocol)
{
    EditNeighbour(kDeleted, ci1, ci2, lac1, lac2, protocol);
}

void CMapMgr::EditTDGSMNeighbour(int action, int tdCI, int gsmCI, int gsmLAC)
{
    IDBMapper* mapper = CFactory::Instance()->CreateDBMapper();
    const int done = !mapper ? 0
                     : action == kAdded
                         ? mapper->AddNeighbourRelation(tdCI, gsmCI, -255, gsmLAC, TDSCDMA, kTdGsmRelation)
                         : mapper->DeleteNeighbourRelation(tdCI, gsmCI, -255, gsmLAC, TDSCDMA, kTdGsmRelation);
    if (done == 1)
        LogNeighbourChange({tdCI, -255, gsmCI, gsmLAC, kTdGsmLog, action});
}

void CMapMgr::AddTDGSMNeighbour(int tdCI, int gsmCI, int gsmLAC)
{
    EditTDGSMNeighbour(kAdded, tdCI, gsmCI, gsmLAC);
}

void CMapMgr::DeleteTDGSMNeighbour(int tdCI, int gsmCI, int gsmLAC)
{
    EditTDGSMNeighbour(kDeleted, tdCI, gsmCI, gsmLAC);
}

void CMapMgr::LogNeighbourChange(const NCellModifyRecord& record)
{
    const auto same =
        std::find_if(m_vecNCellModify.begin(), m_vecNCellModify.end(), [&](const NCellModifyRecord& entry) {
            return entry.protocol == record.protocol && entry.ci1 == record.ci1 && entry.lac1 == record.lac1 &&
                   entry.ci2 == record.ci2 && entry.lac2 == record.lac2;
        });
    if (same != m_vecNCellModify.end())
        m_vecNCellModify.erase(same);
    else
        m_vecNCellModify.push_back(record);
}

void CMapMgr::ShowNCellModifyLog()
{
    if (m_vecNCellModify.empty())
        return;
    CResourceHandle resources;
    CNCellModifyLogDialog dialog(&m_vecNCellModify, nullptr);
    dialog.DoModal();
}

void CMapMgr::ClearNCellModifyLog()
{
    std::vector<NCellModifyRecord>().swap(m_vecNCellModify);
}
