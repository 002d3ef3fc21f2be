#pragma once
// Cells sharing a channel and code.

#include "checks/CCodeQueryLayer.h"

// Not built yet: its data and drawing come with the code reuse checks.
class CFreqAndCPIQueryLayer : public CCodeQueryLayer {
public:
    explicit CFreqAndCPIQueryLayer(CGeopane* view) : CCodeQueryLayer(view) {}
};
