#pragma once
// Cells sharing a channel and CellParameterID closer than their isolation distance (type 27).

#include "checks/CCodeQueryLayer.h"

class CFreqAndCPIQueryLayer : public CCodeQueryLayer {
public:
    explicit CFreqAndCPIQueryLayer(CGeopane* view) : CCodeQueryLayer(view, checks::CodeReuse::SameCode) {}
};
