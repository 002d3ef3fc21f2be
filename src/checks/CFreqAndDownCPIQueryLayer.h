#pragma once
// Cells sharing a channel and Sync_dl closer than their isolation distance (type 30).

#include "checks/CCodeQueryLayer.h"

class CFreqAndDownCPIQueryLayer : public CCodeQueryLayer {
public:
    explicit CFreqAndDownCPIQueryLayer(CGeopane* view) : CCodeQueryLayer(view, checks::CodeReuse::SameSyncDl) {}
};
