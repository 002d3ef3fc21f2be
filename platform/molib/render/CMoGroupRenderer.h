#pragma once
// A list of renderers drawn one after the other over the same features, the first at the bottom.

#include "molib/core/CMoDispatch.h"

namespace moLib {

class CMoGroupRenderer : public CMoDispatch {
public:
    CMoGroupRenderer() = default;
    explicit CMoGroupRenderer(LPDISPATCH object) { AttachDispatch(object); }

    // Accepts "MapObjects2.GroupRenderer" only.
    BOOL CreateDispatch(const char* progID);
    void AttachDispatch(LPDISPATCH object);

    // The new renderer's index; -1 (nothing added) for an object that is no renderer.
    short Add(LPDISPATCH renderer);
    [[nodiscard]] short GetCount() const;
    // Null outside [0, GetCount()).
    [[nodiscard]] LPDISPATCH Item(short index) const;
    // Does nothing outside [0, GetCount()).
    void Remove(short index);
};

}  // namespace moLib
