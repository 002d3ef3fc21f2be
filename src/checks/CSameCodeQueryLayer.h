#pragma once
// Cells sharing a CellParameterID closer than their isolation distance (type 33).

#include "checks/CCodeQueryLayer.h"

class CSameCodeQueryLayer : public CCodeQueryLayer {
public:
    explicit CSameCodeQueryLayer(CGeopane* view) : CCodeQueryLayer(view, checks::CodeReuse::SameCode) {}
};
