/*
 * Chooses, from records that pair a TD cell with a GSM neighbour, the cells to load and the
 * channel group of each GSM cell. InitData groups the neighbours per TD cell and hands the TD CIs
 * that remain to the shared load, which offers its rows to TakeCellRow. That method needs the TD
 * rows before the GSM rows: the TD rows fill m_setTdCells, and the first GSM row prunes the groups
 * by it. Accepted GSM cells go to m_mapAddedGsmCells, from which GsmGroupOf answers.
 */
#include "checks/CTDGSMNeighbourCellQueryLayer.h"

#include "basekit/progress/CProgressWnd.h"
#include "layers/LoadProgress.h"
#include "listenkit/ISubject.h"

#include <tuple>

void CTDGSMNeighbourCellQueryLayer::GroupGsmNeighbours(ISubject* subject)
{
    // Cleared before the early return, so a subject with fewer than two records leaves no groups
    // of an earlier load.
    m_mapTDNeighbours.clear();
    m_mapAddedGsmCells.clear();
    // A single record makes no group.
    if (subject->GetRecordTotal() < 2)
        return;
    CProgressWnd window;
    window.GoModal();
    window.SetText("读取表数据进行同频邻频分组...");
    window.SetRange(0, subject->GetRecordTotal(), 1);
    LoadProgress progress(window);
    ISubject* const subjects[] = {subject};
    const CellRowSet rows(subjects);
    const int tdColumn = rows.FindColumn("ServCellCI");
    const int ciColumn = rows.FindColumn("CI");
    const int lacColumn = rows.FindColumn("LAC");
    const int bcchColumn = rows.FindColumn("BCCH");
    for (std::size_t row = 0; row < rows.Size(); ++row) {
        (void)progress.Step();
        double td = -255.0;
        rows.RowFieldValue(row, tdColumn, td);
        checks::GsmNeighbourEntry entry;
        std::tie(entry.CI, entry.LAC) = KeyAt(rows, row, ciColumn, lacColumn);
        double bcch = -255.0;
        rows.RowFieldValue(row, bcchColumn, bcch);
        entry.BCCH = static_cast<int>(bcch);
        if (td != -255.0 && entry.CI != -255 && entry.LAC != -255 && entry.BCCH != -255)
            m_mapTDNeighbours[static_cast<int>(td)].push_back(entry);
    }
    for (auto& [td, neighbours] : m_mapTDNeighbours)
        checks::GroupGsmNeighbours(neighbours);
    // Reads the groups that the loop above has just set, so it has to follow it.
    std::erase_if(m_mapTDNeighbours, [](const auto& td) { return !checks::HasChannelGroup(td.second); });
}

void CTDGSMNeighbourCellQueryLayer::InitData(ISubject* subject)
{
    m_bItemsDirty = 1;
    if (!subject || GetMapLayer().IsEmpty())
        return;
    GroupGsmNeighbours(subject);
    // With the set or the flag of an earlier load left over, the first GSM row would prune by old
    // cells or not at all.
    m_setTdCells.clear();
    m_bTdCellsRead = false;
    std::set<int> tdCells;
    for (const auto& [td, neighbours] : m_mapTDNeighbours)
        tdCells.insert(td);
    LoadTdAndGsmCells(subject, tdCells);
}

const char* CTDGSMNeighbourCellQueryLayer::LoadText(ISubject* subject)
{
    return IsTdRecord(subject) ? "添加TD小区图元..." : "添加同频邻频GSM小区图元...";
}

bool CTDGSMNeighbourCellQueryLayer::GetGsmCellGroup(const CellRowSet& rows, std::size_t row, int ci, int lac,
                                                    int& group) const
{
    // The group belongs to the pair, not to the GSM cell alone. A cell that is "other" for TD cell
    // 100 but co-channel for 200 is refused on the row of 100 and can still be taken on the row of
    // 200.
    double td = -255.0;
    rows.RowFieldValue(row, rows.FindColumn("ServCellCI"), td);
    const auto found = m_mapTDNeighbours.find(static_cast<int>(td));
    if (found == m_mapTDNeighbours.end())
        return false;
    for (const checks::GsmNeighbourEntry& entry : found->second) {
        if (entry.CI == ci && entry.LAC == lac) {
            group = entry.group;
            return group == checks::kCoChannelGroup || group == checks::kAdjacentChannelGroup;
        }
    }
    return false;
}

bool CTDGSMNeighbourCellQueryLayer::TakeCellRow(const CellRowSet& rows, std::size_t row)
{
    const auto [ci, lac] = KeyAt(rows, row);
    if (IsTdRow(rows, row)) {
        m_setTdCells.insert(ci);
        return m_mapTDNeighbours.contains(ci);
    }
    if (!m_bTdCellsRead) {
        // The TD cells came first: one the cell table does not hold goes with its groups.
        std::erase_if(m_mapTDNeighbours, [&](const auto& td) { return !m_setTdCells.contains(td.first); });
        m_bTdCellsRead = true;
    }
    int group = checks::kOtherGsmGroup;
    // Cells already added are refused before the group is looked up, so a later row cannot change
    // a stored group.
    if (ci == -255 || lac == -255 || m_mapAddedGsmCells.contains({ci, lac}) ||
        !GetGsmCellGroup(rows, row, ci, lac, group))
        return false;
    m_mapAddedGsmCells[{ci, lac}] = group;
    return true;
}

int CTDGSMNeighbourCellQueryLayer::GsmGroupOf(int ci, int lac) const
{
    // find leaves the map unchanged, which calls from several threads at once need; operator[]
    // would insert missing keys.
    const auto found = m_mapAddedGsmCells.find({ci, lac});
    return found == m_mapAddedGsmCells.end() ? checks::kTdCellGroup : found->second;
}
