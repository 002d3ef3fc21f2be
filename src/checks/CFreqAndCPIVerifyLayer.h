#pragma once
// The channel and code check of a chosen cell.

#include "checks/CCodeVerifyLayer.h"

// Not built yet: its data and drawing come with the code reuse checks.
class CFreqAndCPIVerifyLayer : public CCodeVerifyLayer {
public:
    explicit CFreqAndCPIVerifyLayer(CGeopane* view) : CCodeVerifyLayer(view) {}
};
