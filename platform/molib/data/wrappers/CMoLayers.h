#pragma once
// The map's ordered layer collection: index 0 is the top layer, drawn last.

#include "molib/data/wrappers/CMoMapLayer.h"

#include <vector>

namespace moLib {

// Holds vector layers and image layers alike (any layer object); names compare exactly and the
// first match in index order wins. Indexes outside the collection are ignored.
class CMoLayers {
public:
    [[nodiscard]] short GetCount() const noexcept { return static_cast<short>(m_layers.size()); }
    // The layer object at index, or the first named name; null when there is none.
    [[nodiscard]] LPDISPATCH Item(short index) const;
    [[nodiscard]] LPDISPATCH Item(const char* name) const;
    // Puts the layer on top; FALSE for a null or non-layer object, one already in the collection,
    // or an image layer that cannot be placed (its GetError says why; it is also logged).
    BOOL Add(LPDISPATCH layer);
    // A vector layer writes its pending changes and lets go of its files first.
    void Remove(short index);
    // Takes the layer out and inserts it at toIndex.
    void MoveTo(short fromIndex, short toIndex);
    void MoveToTop(short index);
    void MoveToBottom(short index);
    void Clear();

private:
    std::vector<std::shared_ptr<CDispatchObject>> m_layers;
};

}  // namespace moLib
