/*
 * Turns each question into a mapper call and its status into a plain answer. Any status but the
 * expected one becomes false, -255 or an empty list.
 */
#include "MapperNetworkCells.h"

#include "forgeworks/IDBMapper.h"
#include "forgeworks/query/CQuerySubject.h"

bool MapperNetworkCells::GetCellPosition(int ci, double& longitude, double& latitude) const
{
    return m_mapper.GetCellPosition(ci, longitude, latitude) == 1;
}

bool MapperNetworkCells::IsIndoorCell(int ci) const
{
    CellParamRecord cell;
    // Indoor is read only after the lookup succeeds, so an unknown cell counts as not indoor.
    return m_mapper.GetCellByCI(ci, cell) == 1 && cell.Indoor == 1;
}

int MapperNetworkCells::FindNearestCell(double longitude, double latitude, int code, int channel) const
{
    // The mapper fills in both numbers, but only the CI is passed on.
    int lac = -255, ci = -255;
    return m_mapper.FindNearestCell(longitude, latitude, code, channel, lac, ci) == 1 ? ci : -255;
}

bool MapperNetworkCells::HasNeighbourRelation(int servingCI, int neighbourCI) const
{
    return m_mapper.GetNeighbourState(servingCI, neighbourCI) == 2;
}

std::vector<int> MapperNetworkCells::NeighboursOf(int servingCI) const
{
    constexpr int kTdScdma = 1;
    constexpr int kTdRelation = 21;
    CQuerySubject neighbours;
    CString filter;
    filter.Format("CI = %d", servingCI);
    std::vector<int> cis;
    if (!m_mapper.LoadNeighbourCells(0, &neighbours, kTdScdma, kTdRelation, filter) || neighbours.IsEmpty())
        return cis;
    // The loop reads a row before it moves on, so an empty result has to return above. A row whose
    // CI cannot be read is skipped.
    neighbours.MoveFirst();
    do {
        double ci = -255.0;
        if (neighbours.GetFieldValue("CI", ci))
            cis.push_back(static_cast<int>(ci));
    } while (neighbours.MoveNext(1));
    return cis;
}
