#pragma once
// The trace of a log's positions.

#include "layers/CMapLayerBase.h"

// Not built yet: its data and drawing come with the log trace layer.
class CLogTraceLayer : public CMapLayerBase {
public:
    explicit CLogTraceLayer(CGeopane* view) : CMapLayerBase(view) {}
};
