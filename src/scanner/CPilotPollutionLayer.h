#pragma once
// Samples with pilot pollution.

#include "scanner/CScannerLayer.h"

// Not built yet: its data and drawing come with the pilot pollution layer.
class CPilotPollutionLayer : public CScannerLayer {
public:
    explicit CPilotPollutionLayer(CGeopane* view) : CScannerLayer(view) {}
};
