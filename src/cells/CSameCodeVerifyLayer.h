#pragma once
// The same-code check of a chosen cell.

#include "layers/CMapLayerBase.h"

// Not built yet: its data and drawing come with the code reuse checks.
class CSameCodeVerifyLayer : public CMapLayerBase {
public:
    using CMapLayerBase::CMapLayerBase;
};
