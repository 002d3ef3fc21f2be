#pragma once
// Cells sharing a code.

#include "layers/CMapLayerBase.h"

// Not built yet: its data and drawing come with the code reuse checks.
class CSameCodeQueryLayer : public CMapLayerBase {
public:
    using CMapLayerBase::CMapLayerBase;
};
