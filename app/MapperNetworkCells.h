#pragma once
// The project's TD-SCDMA cells as the host's analyses (feedsource) ask for them,
// answered by the data mapper (forgeworks): the host is where the two meet. The
// mapper must outlive this object.

#include "feedsource/analysis/INetworkCells.h"

class IDBMapper;

class MapperNetworkCells : public INetworkCells {
public:
    explicit MapperNetworkCells(IDBMapper& mapper) : m_mapper(mapper) {}

    bool GetCellPosition(int ci, double& longitude, double& latitude) const override;
    bool IsIndoorCell(int ci) const override;
    int FindNearestCell(double longitude, double latitude, int code, int channel) const override;
    bool HasNeighbourRelation(int servingCI, int neighbourCI) const override;
    std::vector<int> NeighboursOf(int servingCI) const override;

private:
    IDBMapper& m_mapper;
};
