#pragma once
// One shape shown by the tracking layer, drawn with one of the layer's symbols.

#include "afx/core/CString.h"
#include "molib/core/CMoDispatch.h"
#include "molib/geometry/CMoShape.h"

namespace moLib {

// The event's index is its position in the tracking layer; it changes when an earlier event is
// removed. An event removed from the layer keeps its values and has index -1.
class CMoGeoEvent : public CMoDispatch {
public:
    CMoGeoEvent() = default;
    explicit CMoGeoEvent(LPDISPATCH object) { AttachDispatch(object); }

    // A new event holding a copy of shape (made by the tracking layer).
    [[nodiscard]] static CMoGeoEvent Make(const CMoShape& shape, short symbolIndex);
    void AttachDispatch(LPDISPATCH object);

    [[nodiscard]] CMoShape GetShape() const;
    [[nodiscard]] short GetSymbolIndex() const;
    void SetSymbolIndex(short index);
    [[nodiscard]] CString GetTag() const;
    void SetTag(const char* tag);
    [[nodiscard]] long GetIndex() const;
    // Tracking layer use.
    void SetIndex(long index);
};

}  // namespace moLib
