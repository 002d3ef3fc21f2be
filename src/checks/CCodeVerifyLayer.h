#pragma once
// Base of the code separation verifications of one chosen cell: the cells reusing its channel and
// code, with their distances and the isolation circles.

#include "checks/CCellCheckLayer.h"

// Not built yet: its cells, distances and circles come with the code separation verifications.
class CCodeVerifyLayer : public CCellCheckLayer {
public:
    explicit CCodeVerifyLayer(CGeopane* view) : CCellCheckLayer(view) {}
};
