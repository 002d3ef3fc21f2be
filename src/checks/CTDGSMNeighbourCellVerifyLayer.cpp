/*
 * Sorts the GSM neighbours of the selected TD cell into a co-channel and an adjacent-channel map,
 * then starts the shared load. The grouping comes first because GsmGroupOf answers from these
 * maps.
 */
#include "checks/CTDGSMNeighbourCellVerifyLayer.h"

#include "checks/GsmChannelGroups.h"
#include "listenkit/ISubject.h"

#include <tuple>
#include <vector>

void CTDGSMNeighbourCellVerifyLayer::GroupGsmNeighbours(ISubject* subject)
{
    m_mapCoChannel.clear();
    m_mapAdjChannel.clear();
    std::vector<checks::GsmNeighbourEntry> neighbours;
    ISubject* const subjects[] = {subject};
    const CellRowSet rows(subjects);
    const int ciColumn = rows.FindColumn("CI");
    const int lacColumn = rows.FindColumn("LAC");
    const int bcchColumn = rows.FindColumn("BCCH");
    for (std::size_t row = 0; row < rows.Size(); ++row) {
        checks::GsmNeighbourEntry entry;
        std::tie(entry.CI, entry.LAC) = KeyAt(rows, row, ciColumn, lacColumn);
        double bcch = -255.0;
        rows.RowFieldValue(row, bcchColumn, bcch);
        entry.BCCH = static_cast<int>(bcch);
        if (entry.CI != -255 && entry.LAC != -255 && entry.BCCH != -255)
            neighbours.push_back(entry);
    }
    // Works on the complete list, so the groups are read only after the last record has been
    // gathered.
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
    // Without a selected cell the set stays empty instead of holding -255 as if it were a CI.
    LoadTdAndGsmCells(subject, m_nSelCI == -255 ? std::set<int>{} : std::set<int>{m_nSelCI});
}

int CTDGSMNeighbourCellVerifyLayer::GsmGroupOf(int ci, int lac) const
{
    if (ci == -255 || lac == -255)
        return checks::kTdCellGroup;
    // The co-channel map is asked first, so a cell recorded twice with different BCCHs and found
    // in both maps counts as co-channel.
    if (m_mapCoChannel.contains({ci, lac}))
        return checks::kCoChannelGroup;
    return m_mapAdjChannel.contains({ci, lac}) ? checks::kAdjacentChannelGroup : checks::kOtherGsmGroup;
}
