#pragma once
// A TD-SCDMA cell layer that draws each cell as the point where the project places it, found once
// per cell: the cell layer of the benchmarks of samples' lines and analyses, without the cost of
// tens of thousands of sectors.

#include "BenchTableField.h"

#include "basekit/db/AdoTypes.h"
#include "cells/CCellLayer.h"
#include "network/CellLookups.h"

#include <map>
#include <utility>

class PositionCellLayer : public CCellLayer {
public:
    using CCellLayer::CCellLayer;

    moLib::CMoPoint GetCellShape(int ci, int lac) override
    {
        auto found = m_points.find(ci);
        if (found == m_points.end()) {
            CellParamRecord cell;
            const bool known = FindCellByCI(TDSCDMA, ci, lac, cell);
            found = m_points.emplace(ci, std::make_pair(known, std::make_pair(cell.Longitude, cell.Latitude))).first;
        }
        const auto& [known, point] = found->second;
        return known ? moLib::CMoPoint::Make(point.first, point.second) : moLib::CMoPoint();
    }
    int GetProtocolType() override { return TDSCDMA; }
    int BuildTableDesc() override
    {
        m_tableDesc.RemoveAllItems();
        m_tableDesc.AddItem(BenchTableField(0, "CI", adInteger));
        return 1;
    }

private:
    std::map<int, std::pair<bool, std::pair<double, double>>> m_points;
};
