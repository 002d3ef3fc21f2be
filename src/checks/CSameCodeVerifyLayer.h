#pragma once
// The same-code check of a chosen cell.

#include "checks/CCodeVerifyLayer.h"

// Not built yet: its data and drawing come with the code reuse checks.
class CSameCodeVerifyLayer : public CCodeVerifyLayer {
public:
    explicit CSameCodeVerifyLayer(CGeopane* view) : CCodeVerifyLayer(view) {}
};
