#pragma once
// The samples of one stream filed by cell, as the pre-analysis leaves them: the position of every
// accepted message once, and per cell the measurements of it (the message's position and the
// level), in the order added. Flat, without an object per sample: a million-message stream with
// eight neighbours files about nine million of them.

#include "coverzones/CellZoneKey.h"

#include <cstdint>
#include <map>
#include <vector>

struct ZonePosition {
    double lon = -255.0;
    double lat = -255.0;
};

struct ZoneSample {
    std::int32_t position;  // index into StreamZoneSamples::positions
    std::int32_t level;
};

struct StreamZoneSamples {
    std::vector<ZonePosition> positions;
    std::map<CellZoneKey, std::vector<ZoneSample>> cells;
};
