#pragma once
// The layers of the sample map, written as shapefiles into a folder: one wedge per LTE cell of a
// generated network, its sites, and a drive through it with the strongest cell's level.

#include "molib/data/wrappers/CMoMapLayer.h"

#include <QString>

struct SampleLayers {
    moLib::CMoMapLayer sectors;  // polygons; fields CELL (name), SECTOR (1..3)
    moLib::CMoMapLayer sites;  // points; field NAME
    moLib::CMoMapLayer route;  // points; fields RSRP (dBm), LABEL (the level on every labelled point)

    // siteCount sites of the seeded network and a drive of routePoints points; the same seed
    // always gives the same map. Throws std::runtime_error when a layer cannot be written.
    static SampleLayers Make(const QString& folder, int siteCount, int routePoints, unsigned seed);
};
