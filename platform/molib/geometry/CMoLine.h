#pragma once
// Line (polyline): one or more parts, each a run of points.

#include "molib/geometry/CMoPathShape.h"

namespace moLib {

class CMoPoint;

class CMoLine : public CMoPathShape {
public:
    CMoLine() = default;
    explicit CMoLine(LPDISPATCH object) { AttachDispatch(object); }

    // A new line over the given coordinates, not subject to the factory's failure switch.
    [[nodiscard]] static CMoLine Make(PathData path);

    // Accepts "MapObjects2.Line" only.
    BOOL CreateDispatch(const char* progID);
    void AttachDispatch(LPDISPATCH object);

    // Sum of all segment lengths in map units.
    [[nodiscard]] double GetLength() const;
    // Length-weighted centre of the segments (the mean of the points when the length is 0); a
    // new point, an empty wrapper when the line has no points.
    [[nodiscard]] CMoPoint GetCentroid() const;
    // A point is on the line when its distance to it is 0.
    [[nodiscard]] bool IsPointIn(const CMoPoint& point) const;
};

}  // namespace moLib
