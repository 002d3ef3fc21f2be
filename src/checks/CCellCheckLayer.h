#pragma once
// Base of the network query and verification layers: the cells of a check, the checked cell
// marked, and the check's lines drawn on the tracking layer.

#include "cells/CCellLayer.h"

// Not built yet: its loading, marking and line items come with the cell check layers.
class CCellCheckLayer : public CCellLayer {
public:
    explicit CCellCheckLayer(CGeopane* view) : CCellLayer(view) {}
};
