#pragma once
// Points collection: an ordered list of points, either standalone or one part of a line or polygon.

#include "molib/core/CMoDispatch.h"
#include "molib/geometry/CMoPoint.h"

#include <memory>

namespace moLib {

class PathData;

// A collection returned by CMoParts::Item is a live view of that part: changing it changes the
// line or polygon. When its part is removed later, the view refers to whatever part then has its
// index, and to nothing (count 0; Add ignored) when that index no longer exists.
// Item returns a COPY of the point: change a point in place with Set.
class CMoPoints : public CMoDispatch {
public:
    CMoPoints() = default;
    explicit CMoPoints(LPDISPATCH object) { AttachDispatch(object); }

    // A new empty standalone collection, not subject to the factory's failure switch.
    [[nodiscard]] static CMoPoints Make();
    // A live view of one part of path (used by CMoParts).
    [[nodiscard]] static CMoPoints MakeView(std::shared_ptr<PathData> path, int part);

    // Accepts "MapObjects2.Points" only.
    BOOL CreateDispatch(const char* progID);
    void AttachDispatch(LPDISPATCH object);

    [[nodiscard]] long GetCount() const;
    // Throws std::out_of_range for an index outside [0, GetCount()).
    [[nodiscard]] CMoPoint Item(long index) const;
    void Add(const CMoPoint& point);
    void Set(long index, const CMoPoint& point);
    void Remove(long index);
    void Clear();
};

}  // namespace moLib
