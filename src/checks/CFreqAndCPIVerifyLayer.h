#pragma once
// The channel and CellParameterID check of a chosen cell (type 28).

#include "checks/CCodeVerifyLayer.h"

class CFreqAndCPIVerifyLayer : public CCodeVerifyLayer {
public:
    explicit CFreqAndCPIVerifyLayer(CGeopane* view) : CCodeVerifyLayer(view, checks::CodeReuse::SameCode) {}
};
