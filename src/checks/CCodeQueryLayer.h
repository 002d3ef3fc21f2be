#pragma once
// Base of the network-wide code separation queries: cell pairs reusing a channel and code closer
// than the isolation distance.

#include "checks/CCellCheckLayer.h"

// Not built yet: its pairs, thresholds and lines come with the code separation queries.
class CCodeQueryLayer : public CCellCheckLayer {
public:
    explicit CCodeQueryLayer(CGeopane* view) : CCellCheckLayer(view) {}
};
