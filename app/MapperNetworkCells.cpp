#include "MapperNetworkCells.h"

#include "forgeworks/IDBMapper.h"

bool MapperNetworkCells::GetCellPosition(int ci, double& longitude, double& latitude) const
{
    return m_mapper.GetCellPosition(ci, longitude, latitude) == 1;
}

bool MapperNetworkCells::IsIndoorCell(int ci) const
{
    CellParamRecord cell;
    return m_mapper.GetCellByCI(ci, cell) == 1 && cell.Indoor == 1;
}

int MapperNetworkCells::FindNearestCell(double longitude, double latitude, int code, int channel) const
{
    int lac = -255, ci = -255;
    return m_mapper.FindNearestCell(longitude, latitude, code, channel, lac, ci) == 1 ? ci : -255;
}

bool MapperNetworkCells::HasNeighbourRelation(int servingCI, int neighbourCI) const
{
    return m_mapper.GetNeighbourState(servingCI, neighbourCI) == 2;
}
