#pragma once
// Road segments covered by indoor cells.

#include "autocover/CAutoCoverLayer.h"

// Not built yet: its data and drawing come with the automatic coverage problems.
class CAutoIndoorLeakageLayer : public CAutoCoverLayer {
public:
    explicit CAutoIndoorLeakageLayer(CGeopane* view) : CAutoCoverLayer(view) {}
};
