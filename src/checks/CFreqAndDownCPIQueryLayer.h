#pragma once
// Cells sharing a channel and downlink code.

#include "checks/CCodeQueryLayer.h"

// Not built yet: its data and drawing come with the code reuse checks.
class CFreqAndDownCPIQueryLayer : public CCodeQueryLayer {
public:
    explicit CFreqAndDownCPIQueryLayer(CGeopane* view) : CCodeQueryLayer(view) {}
};
