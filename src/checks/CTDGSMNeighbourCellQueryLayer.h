#pragma once
// The co- and adjacent-channel GSM neighbours of the network's TD cells (type 47): from every
// (TD cell, GSM neighbour) record of the subject, the TD cells that have neighbours of group 1 or
// 2 (GsmChannelGroups.h) and those neighbours, each GSM cell once, with the group found first.

#include "checks/CTdGsmCellLayer.h"
#include "checks/GsmChannelGroups.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

class CTDGSMNeighbourCellQueryLayer : public CTdGsmCellLayer {
public:
    explicit CTDGSMNeighbourCellQueryLayer(CGeopane* view) : CTdGsmCellLayer(view) {}

    // The groups ("读取表数据进行同频邻频分组..."), then the TD cells ("添加TD小区图元...") and the
    // GSM cells ("添加同频邻频GSM小区图元...") in one batch.
    void InitData(ISubject* subject) override;
    const char* LoadText(ISubject* subject) override;
    // TD cells with groups; GSM cells of group 1 or 2 not met yet.
    bool TakeCellRow(const CellRowSet& rows, std::size_t row) override;

    // Each TD cell's GSM neighbours from the records ("ServCellCI", "CI", "LAC", "BCCH"; a record
    // lacking one is left out), in any order, grouped; TD cells without group 1 or 2 go.
    void GroupGsmNeighbours(ISubject* subject);
    [[nodiscard]] const std::map<int, std::vector<checks::GsmNeighbourEntry>>& GetTDNeighbours() const
    {
        return m_mapTDNeighbours;
    }

protected:
    int GsmGroupOf(int ci, int lac) const override;

private:
    // The group of the row's GSM cell (ci, lac) among its TD cell's neighbours; false unless 1 or 2.
    bool GetGsmCellGroup(const CellRowSet& rows, std::size_t row, int ci, int lac, int& group) const;

    std::map<int, std::vector<checks::GsmNeighbourEntry>> m_mapTDNeighbours;
    std::map<std::pair<int, int>, int> m_mapAddedGsmCells;
    // The TD cells of the cell table met in the load, until its first GSM record.
    std::set<int> m_setTdCells;
    bool m_bTdCellsRead = false;
};
