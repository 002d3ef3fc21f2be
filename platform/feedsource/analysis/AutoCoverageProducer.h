#pragma once
// The automatic coverage analysis of a TD-SCDMA UE stream (subject slot 44,
// subject CAutomaticCoverageAnalysisData). Each sample with a valid position
// is judged by the usual drive-test rules:
//   0 weak coverage:         PCCPCH_RSCP below -95 dBm;
//   1 over coverage:         PCCPCH_RSCP at least -85 dBm from a serving cell more than 1,500 m away;
//   2 strong interference:   PCCPCH_RSCP at least -85 dBm with PCCPCH_CIR below -3 dB;
//   3 pinpoint coverage:     at most 2 samples served by a cell other than the one serving just before and
//                            just after them (the same cell on both sides);
//   4 no dominant cell:      PCCPCH_RSCP below -85 dBm with at least 3 neighbours within 6 dB of it;
//   5 missing co-channel
//     neighbour:             a neighbour on the serving channel within 3 dB of the serving cell whose cell (the
//                            nearest of its channel and code) is no neighbour of the serving cell;
//   6 indoor leakage:        served by an indoor cell (drive tests run outdoors).
// A problem segment is a run of at least 3 consecutive samples with the problem (a pinpoint run is one segment
// however short). Samples without a valid position are left out: they neither extend nor break a run.
// Categories 1, 5 and 6 need the network's cells (SetNetworkCells); without them they have no segments.

#include "feedsource/analysis/NetworkCellsProducer.h"

class AutoCoverageProducer : public NetworkCellsProducer {
public:
    static constexpr int kSubjectSlot = 44;
    static constexpr double kWeakLevel = -95.0;  // dBm
    static constexpr double kStrongLevel = -85.0;  // dBm
    static constexpr double kOverCoverageMetres = 1500.0;
    static constexpr double kInterferenceCIR = -3.0;  // dB
    static constexpr double kNoDominantWindow = 6.0;  // dB
    static constexpr int kNoDominantCells = 3;
    static constexpr double kMissingNeighbourWindow = 3.0;  // dB
    static constexpr int kPinpointMaxSamples = 2;
    static constexpr int kMinSegmentSamples = 3;

    int GetSubjectType() const override { return kSubjectSlot; }
    ProducerOutput Produce(IDataStream& stream) override;
};
