#pragma once
// The layer types by which the host asks for observers and the layer manager creates layers.
// Everything the program does with each value stands in its row of the layer-type table
// (mapmgr/LayerTypes.h). The host passes them as plain integers.

enum MapLayerTypeEnum : int {
    MapLayerIE = 0,
    MapLayerEvent = 1,
    MapLayerCustomEvent = 2,
    MapLayerCell = 3,
    // The check type a verify tool holds before a command gives it one; no layer.
    MapLayerNoCheck = 4,
    MapLayerSiteValue = 5,
    // A background shapefile and a raster image: opened as map layers, without a layer object.
    MapLayerShapefile = 6,
    MapLayerImage = 7,
    MapLayerNetLine = 8,
    MapLayerSingleCellCoverage = 9,
    MapLayerStrongestCellCoverage = 10,
    MapLayerSecondCellCoverage = 11,
    MapLayerValidCellCoverage = 12,
    MapLayerOverAngleCoverage = 13,
    MapLayerOverDistanceCoverage = 14,
    MapLayerNoDominantCellCoverage = 15,
    MapLayerPilotPollution = 16,
    MapLayerScannerCellCover = 17,
    MapLayerScannerCellOverCover = 18,
    // The verification-layer type of a cell verification that is not a code check; no layer.
    MapLayerNoVerifyLayer = 19,
    MapLayerScannerBestCellLine = 20,
    MapLayerNeighborOptimize = 21,
    // Unused by the map window.
    MapLayerReserved22 = 22,
    // Check type of the cell verification and modification; no layer.
    MapLayerCellVerify = 23,
    MapLayerNeighbourCellQuery = 24,
    MapLayerUnilateralCellVerify = 25,
    MapLayerLonelyCellVerify = 26,
    MapLayerFreqAndCPIQuery = 27,
    MapLayerFreqAndCPIVerify = 28,
    MapLayerFreqAndDownCPIVerify = 29,
    MapLayerFreqAndDownCPIQuery = 30,
    MapLayerFreqAndCustomCPIQuery = 31,
    MapLayerFreqAndCustomCPIVerify = 32,
    MapLayerSameCodeQuery = 33,
    MapLayerSameCodeVerify = 34,
    MapLayerMark = 35,
    MapLayerNeighborAdvice = 36,
    MapLayerLogTrace = 37,
    MapLayerCellVariant = 38,
    MapLayerAllCellCoverZone = 39,
    MapLayerRectCellCoverZone = 40,
    MapLayerOneCellCoverZone = 41,
    // Further types of the three zone modes; the zone feature itself creates only 39-41.
    MapLayerAllCellCoverZoneReserved = 42,
    MapLayerRectCellCoverZoneReserved = 43,
    MapLayerOneCellCoverZoneReserved = 44,
    // Check type of the antenna direction judgement; no layer.
    MapLayerAntennaJudge = 45,
    MapLayerTDGSMNeighbourCellVerify = 46,
    MapLayerTDGSMNeighbourCellQuery = 47,
    MapLayerAutoWeakCover = 48,
    MapLayerAutoOverCover = 49,
    MapLayerAutoStrongInterference = 50,
    MapLayerAutoPinpointCover = 51,
    MapLayerAutoNoDominantCover = 52,
    MapLayerAutoMissingNeighbor = 53,
    MapLayerAutoIndoorLeakage = 54,
};
