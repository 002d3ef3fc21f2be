#pragma once
// Point: x is the longitude, y the latitude (map units, degrees).

#include "molib/core/CMoDispatch.h"
#include "molib/geometry/CMoShape.h"

namespace moLib {

class CMoPoint : public CMoDispatch {
public:
    CMoPoint() = default;
    // Shares a Point object; any other kind leaves the wrapper empty.
    explicit CMoPoint(LPDISPATCH object) { AttachDispatch(object); }

    // A new point, not subject to the factory's failure switch (for the engine's own use).
    [[nodiscard]] static CMoPoint Make(double x, double y);

    // Accepts "MapObjects2.Point" only.
    BOOL CreateDispatch(const char* progID);
    void AttachDispatch(LPDISPATCH object);

    [[nodiscard]] double GetX() const;
    void SetX(double x);
    [[nodiscard]] double GetY() const;
    void SetY(double y);

    // Map-unit distance to any shape: 0 on a line or inside a polygon, rectangle or ellipse.
    [[nodiscard]] double DistanceTo(const CMoShape& shape) const;

    void Offset(double dx, double dy);
};

}  // namespace moLib
