#pragma once
// The CellParameterID check of a chosen cell (type 34).

#include "checks/CCodeVerifyLayer.h"

class CSameCodeVerifyLayer : public CCodeVerifyLayer {
public:
    explicit CSameCodeVerifyLayer(CGeopane* view) : CCodeVerifyLayer(view, checks::CodeReuse::SameCode) {}
};
