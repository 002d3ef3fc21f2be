#pragma once
// The channel and custom code group check of a chosen cell (type 32): cells of its group that share none of its channels are left out.

#include "checks/CCodeVerifyLayer.h"

class CFreqAndCustomCPIVerifyLayer : public CCodeVerifyLayer {
public:
    explicit CFreqAndCustomCPIVerifyLayer(CGeopane* view) : CCodeVerifyLayer(view, checks::CodeReuse::SameCustomGroup)
    {}
};
