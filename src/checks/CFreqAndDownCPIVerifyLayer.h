#pragma once
// The channel and Sync_dl check of a chosen cell (type 29).

#include "checks/CCodeVerifyLayer.h"

class CFreqAndDownCPIVerifyLayer : public CCodeVerifyLayer {
public:
    explicit CFreqAndDownCPIVerifyLayer(CGeopane* view) : CCodeVerifyLayer(view, checks::CodeReuse::SameSyncDl) {}
};
