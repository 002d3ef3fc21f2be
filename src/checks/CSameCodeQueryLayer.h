#pragma once
// Cells sharing a code.

#include "checks/CCodeQueryLayer.h"

// Not built yet: its data and drawing come with the code reuse checks.
class CSameCodeQueryLayer : public CCodeQueryLayer {
public:
    explicit CSameCodeQueryLayer(CGeopane* view) : CCodeQueryLayer(view) {}
};
