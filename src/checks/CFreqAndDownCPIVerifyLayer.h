#pragma once
// The channel and downlink code check of a chosen cell.

#include "checks/CCodeVerifyLayer.h"

// Not built yet: its data and drawing come with the code reuse checks.
class CFreqAndDownCPIVerifyLayer : public CCodeVerifyLayer {
public:
    explicit CFreqAndDownCPIVerifyLayer(CGeopane* view) : CCodeVerifyLayer(view) {}
};
