#pragma once
// The channel and custom code group check of a chosen cell.

#include "checks/CCodeVerifyLayer.h"

// Not built yet: its data and drawing come with the code reuse checks.
class CFreqAndCustomCPIVerifyLayer : public CCodeVerifyLayer {
public:
    explicit CFreqAndCustomCPIVerifyLayer(CGeopane* view) : CCodeVerifyLayer(view) {}
};
