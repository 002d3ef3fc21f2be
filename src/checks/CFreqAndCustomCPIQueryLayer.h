#pragma once
// Cells sharing a channel and a custom code group.

#include "checks/CCodeQueryLayer.h"

// Not built yet: its data and drawing come with the code reuse checks.
class CFreqAndCustomCPIQueryLayer : public CCodeQueryLayer {
public:
    explicit CFreqAndCustomCPIQueryLayer(CGeopane* view) : CCodeQueryLayer(view) {}
};
