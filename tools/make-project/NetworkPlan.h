#pragma once
// The sample network: sites on a jittered hexagonal grid around the centre,
// each with three sectors for TD-SCDMA, GSM and LTE, a channel and code plan
// with reuse (TD-SCDMA codes reused within the isolation distance, on the same
// carriers and on others), and neighbour relations to the nearest cells. The outermost site's
// cells have none, so that the network has lonely cells; the site built before it,
// also on the outer ring, is a tall one that over-shoots: high above the roofs,
// untilted and stronger, it is heard far beyond its neighbours. The TD-SCDMA antennas of two sites
// that the drive passes all around point 40 and -50 degrees off the azimuths the database records.

#include "make-project/SampleRandom.h"

#include <string>
#include <vector>

enum class Network { TdScdma, Gsm, Lte };

struct PlannedCell {
    Network network = Network::TdScdma;
    int site = 0;
    int sector = 0;
    std::string siteName;
    std::string cellName;
    int ci = 0;
    int lac = 0;
    int channel = 0;
    int code = 0;
    double east = 0;  // metres from the centre
    double north = 0;
    double azimuth = 0;  // where the antenna points
    // How far the project database's azimuth is off it, in degrees (a site built other than
    // planned).
    double recordedOffset = 0;
    int beamWidth = 65;
    double height = 30;  // metres above ground
    double downtilt = 6;
    double txPower = 0;  // dBm of the measured channel (PCCPCH, BCCH, reference signal)
};

struct PlannedRelation {
    int from = 0;  // indexes into NetworkPlan::cells
    int to = 0;
    int kind = 21;
};

// A site this high (metres) stands above the clutter: it is heard beyond a city's reach.
inline constexpr double kTallSiteHeight = 60.0;

struct NetworkPlan {
    std::vector<PlannedCell> cells;
    std::vector<PlannedRelation> relations;
    double radius = 0;  // metres from the centre to the outermost site

    static NetworkPlan Make(int siteCount, double siteSpacing, SampleRandom& random);
};
