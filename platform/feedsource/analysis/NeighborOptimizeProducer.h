#pragma once
// Neighbour optimisation of a TD-SCDMA stream (subject slot 21, a scanner
// analysis subject, statistics under key 21), by the usual missing-neighbour
// rule. In each positioned sample the main cell is the serving cell of a UE
// stream (kinds 1, 3, 5, 10) or the strongest scanned pilot of a scanner
// stream (kinds 11, 14). A cell the sample heard at kMinLevel or above and
// within kWindow of the main cell counts when the network places a cell of its
// channel and code (the nearest one) other than the main cell. The sample is
// listed with the counted cells that are no neighbours of its main cell,
// strongest first, when there is at least one.
// Statistics, per main cell in CI order: the neighbour radius (the farthest
// sample it served as main cell, km) and, for every counted cell in CI order,
// "建立邻区关系" when it is no neighbour yet, "保持邻区关系" when it is; then, in CI order, every
// neighbour the main cell lists that no sample it served heard counted: "删除邻区关系".
// Without the network's cells (SetNetworkCells) nothing is analysed.

#include "feedsource/analysis/NetworkCellsProducer.h"

class NeighborOptimizeProducer : public NetworkCellsProducer {
public:
    static constexpr int kSubjectSlot = 21;
    static constexpr double kMinLevel = -95.0;  // dBm
    static constexpr double kWindow = 10.0;  // dB below the main cell

    int GetSubjectType() const override { return kSubjectSlot; }
    ProducerOutput Produce(IDataStream& stream) override;
};
