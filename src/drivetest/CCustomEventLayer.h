#pragma once
// User-defined events of a stream at their positions.

#include "drivetest/CEventLayer.h"

// Not built yet: its data and drawing come with the event layers.
class CCustomEventLayer : public CEventLayer {
public:
    explicit CCustomEventLayer(CGeopane* view) : CEventLayer(view) {}
};
