#pragma once
// Base of the seven automatic coverage-problem layers: the samples on problem road segments of one
// category, the segments as lines and the highlight of the host's choice.

#include "coverage/CCoverageLayer.h"

// Not built yet: its segments, category and drawing come with the automatic coverage problems.
class CAutoCoverLayer : public CCoverageLayer {
public:
    explicit CAutoCoverLayer(CGeopane* view) : CCoverageLayer(view) {}
};
