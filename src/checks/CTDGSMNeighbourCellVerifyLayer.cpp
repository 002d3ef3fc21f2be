#include "checks/CTDGSMNeighbourCellVerifyLayer.h"

#include "checks/GsmChannelGroups.h"
#include "listenkit/ISubject.h"

#include <vector>

void CTDGSMNeighbourCellVerifyLayer::GroupGsmNeighbours(ISubject* subject)
{
    m_mapCoChannel.clear();
    m_mapAdjChannel.clear();
    std::vector<checks::GsmNeighbourEntry> neighbours;
    ForEachRecord(subject, [&] {
        checks::GsmNeighbourEntry entry;
        ReadCellKey(subject, entry.CI, entry.LAC);
        double bcch = -255.0;
        GetRecordDouble(subject, "BCCH", bcch);
        entry.BCCH = static_cast<int>(bcch);
        if (entry.CI != -255 && entry.LAC != -255 && entry.BCCH != -255)
            neighbours.push_back(entry);
    });
    checks::GroupGsmNeighbours(neighbours);
    for (const checks::GsmNeighbourEntry& entry : neighbours) {
        if (entry.group == checks::kCoChannelGroup)
            m_mapCoChannel[{entry.CI, entry.LAC}] = entry.BCCH;
        else if (entry.group == checks::kAdjacentChannelGroup)
            m_mapAdjChannel[{entry.CI, entry.LAC}] = entry.BCCH;
    }
}

void CTDGSMNeighbourCellVerifyLayer::InitData(ISubject* subject)
{
    m_bItemsDirty = 1;
    if (!subject || GetMapLayer().IsEmpty())
        return;
    GroupGsmNeighbours(subject);
    LoadTdAndGsmCells(subject, m_nSelCI == -255 ? std::set<int>{} : std::set<int>{m_nSelCI});
}

int CTDGSMNeighbourCellVerifyLayer::GsmGroupOf(int ci, int lac) const
{
    if (ci == -255 || lac == -255)
        return checks::kTdCellGroup;
    if (m_mapCoChannel.contains({ci, lac}))
        return checks::kCoChannelGroup;
    return m_mapAdjChannel.contains({ci, lac}) ? checks::kAdjacentChannelGroup : checks::kOtherGsmGroup;
}
