#pragma once
// Parts collection of a line or polygon: a live view of its parts.

#include "molib/core/CMoDispatch.h"
#include "molib/geometry/CMoPoints.h"

#include <memory>

namespace moLib {

class PathData;

// Add and Set copy the given points into the shape (the collection passed stays independent);
// Item returns a live view of the part (see CMoPoints).
class CMoParts : public CMoDispatch {
public:
    CMoParts() = default;
    explicit CMoParts(LPDISPATCH object) { AttachDispatch(object); }

    // A view over path (a line's or polygon's coordinates).
    [[nodiscard]] static CMoParts MakeView(std::shared_ptr<PathData> path);

    // Accepts "MapObjects2.Parts" only (a standalone parts list that belongs to no shape).
    BOOL CreateDispatch(const char* progID);
    void AttachDispatch(LPDISPATCH object);

    [[nodiscard]] short GetCount() const;
    // Throws std::out_of_range for an index outside [0, GetCount()).
    [[nodiscard]] CMoPoints Item(long index) const;
    void Add(const CMoPoints& points);
    void Set(long index, const CMoPoints& points);
    void Remove(short index);
    void Clear();
};

}  // namespace moLib
