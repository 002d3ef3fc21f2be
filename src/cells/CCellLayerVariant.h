#pragma once
// A cell layer kept in a registry of its own; it behaves exactly like the cell layer.

#include "cells/CCellLayer.h"

class CCellLayerVariant : public CCellLayer {
public:
    explicit CCellLayerVariant(CGeopane* view) : CCellLayer(view) {}
};
