#pragma once
// What differs between the coverage analyses, one row per layer type: the caption of its load,
// how its points are rendered and by which field, which thresholds it reads and whose thresholds
// a network without its own takes, whether nearly every sample becomes a point and whether its
// rule looks cells up.

#include "afx/core/CString.h"
#include "basekit/config/ConfigRecords.h"
#include "layers/MapLayerTypeEnum.h"

// The thresholds of NetCoverThresholds a layer's rule reads, as flags.
enum CoverageThresholdUse : unsigned {
    kUsesSingleCellLevel = 1u << 0,
    kUsesLevelThreshold = 1u << 1,
    kUsesNoDominantLevel = 1u << 2,
    kUsesOverAngle = 1u << 3,  // its level floor and its angle
    kUsesOverDistance = 1u << 4,  // its level floor and its distance
};

// The value field of the layers that count cells.
inline constexpr const char* kCellCountField = "VCCOUNT";

struct CoverageKind {
    MapLayerTypeEnum type;
    const char* caption;  // of the progress window while the layer loads
    int renderMode;  // 1 class breaks, 0 unique values
    const char* valueField;  // null: the network's serving level field
    // The network (a protocol code) whose thresholds a network without its own (neither
    // TD-SCDMA, GSM nor LTE) reads.
    int otherNetworks;
    unsigned thresholds;  // CoverageThresholdUse flags
    // Nearly every sample becomes a point: room for them all is made before the load.
    bool mostSamples;
    // The rule looks cells up in the project.
    bool findsCells;
};

// The row of a coverage analysis type (9 to 15); null for any other type.
[[nodiscard]] const CoverageKind* FindCoverageKind(MapLayerTypeEnum type);
// The thresholds the kind's rule reads for a network (a protocol code).
[[nodiscard]] const NetCoverThresholds& CoverageThresholds(const CoverageKind& kind, int protocol);
// Why the configuration's thresholds of the kind for that network cannot be used (a level, angle
// or distance out of range), in the user's words; empty when they can.
[[nodiscard]] CString CoverageThresholdProblem(const CoverageKind& kind, int protocol);
