#pragma once
// What the host's analyses need to know of the project's TD-SCDMA cells; the
// application hands in the project database's answers. Without it the
// analyses that compare samples with the network find nothing.

#include <vector>

class INetworkCells {
public:
    virtual ~INetworkCells() = default;
    // false when no cell has that CI or it has no position.
    virtual bool GetCellPosition(int ci, double& longitude, double& latitude) const = 0;
    virtual bool IsIndoorCell(int ci) const = 0;
    // The CI of the cell of that channel and code nearest to the position, -255 when none.
    virtual int FindNearestCell(double longitude, double latitude, int code, int channel) const = 0;
    // True when the serving cell lists the other as its neighbour.
    virtual bool HasNeighbourRelation(int servingCI, int neighbourCI) const = 0;
    // The CIs of the TD-SCDMA cells the serving cell lists as its neighbours.
    virtual std::vector<int> NeighboursOf(int servingCI) const = 0;
};
