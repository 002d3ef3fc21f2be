#pragma once
// Cells sharing a channel and a custom code group closer than their isolation distance (type 31).

#include "checks/CCodeQueryLayer.h"

class CFreqAndCustomCPIQueryLayer : public CCodeQueryLayer {
public:
    explicit CFreqAndCustomCPIQueryLayer(CGeopane* view) : CCodeQueryLayer(view, checks::CodeReuse::SameCustomGroup) {}
};
