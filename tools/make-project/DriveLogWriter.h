#pragma once
// Writes a drive-test log of one network: a UE stream whose serving and
// neighbour measurements come from the radio model, with handovers, drops and
// access failures as events, and for TD-SCDMA a scanner stream of the same
// drive in a second section of the file.

#include "make-project/DriveRoute.h"
#include "make-project/LocalPlane.h"
#include "make-project/NetworkPlan.h"

#include <string>
#include <vector>

struct DriveLogOptions {
    std::string streamName;
    int neighbours = 8;  // numbered neighbour fields written (at most 32; GSM at most 6)
    int scanEntries = 16;  // scanner entries per message (TD-SCDMA)
    double stepMetres = 10;  // one message per step, one second apart
    std::uint64_t seed = 1;
};

namespace DriveLogWriter {
void Write(const std::string& path, const NetworkPlan& plan, Network network, const std::vector<RoutePoint>& route,
           const LocalPlane& plane, const DriveLogOptions& options);
}
