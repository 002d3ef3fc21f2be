#pragma once
// Base of the code separation verifications of one chosen cell: the cells reusing its channel and
// code, with their distances and the isolation circles.

#include "checks/CCellCheckLayer.h"
#include "molib/geometry/CMoRectangle.h"

// Not built yet: its cells, distances and circles come with the code separation verifications.
class CCodeVerifyLayer : public CCellCheckLayer {
public:
    explicit CCodeVerifyLayer(CGeopane* view) : CCellCheckLayer(view) {}

    // The extent of the verified cell and the cells it is checked against; empty until the
    // verifications are built.
    [[nodiscard]] virtual moLib::CMoRectangle GetCheckExtent() { return {}; }
};
