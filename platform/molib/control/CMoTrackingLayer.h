#pragma once
// The map's overlay: a symbol table and events (shapes with a symbol index and a tag), drawn
// over the cached layer image on every repaint, before the after-draw callback.

#include "molib/control/CMoGeoEvent.h"
#include "molib/geometry/CMoRectangle.h"
#include "molib/symbols/CMoSymbol.h"

#include <functional>
#include <vector>

class QPainter;

namespace moLib {

class MapTransform;

class CMoTrackingLayer {
public:
    // repaint: asks the map to repaint its overlay (the layers are not drawn again).
    explicit CMoTrackingLayer(std::function<void()> repaint);

    [[nodiscard]] short GetSymbolCount() const noexcept { return static_cast<short>(m_symbols.size()); }
    // Growing adds new symbols; shrinking drops the last ones.
    void SetSymbolCount(short count);
    // The table's own symbol (changes show at the next refresh); empty outside the table.
    [[nodiscard]] CMoSymbol GetSymbol(short index) const;

    // Adds a copy of shape at the end; an event whose symbol index is outside the table draws
    // with symbol 0, or not at all when the table is empty.
    CMoGeoEvent AddEvent(const CMoShape& shape, short symbolIndex);
    [[nodiscard]] long GetEventCount() const noexcept { return static_cast<long>(m_events.size()); }
    // Empty outside the list.
    [[nodiscard]] CMoGeoEvent GetEvent(long index) const;
    // The first event with this tag (exact); empty when none has it.
    [[nodiscard]] CMoGeoEvent FindEvent(const char* tag) const;
    // Indexes outside the list are ignored.
    void RemoveEvent(long index);
    void ClearEvents();

    // Repaints the overlay, which raises the after-draw callback. The area is a hint only: the
    // whole overlay is drawn again (it is cheap against the cached layers).
    void Refresh(BOOL erase, const CMoRectangle& area = CMoRectangle());

    // Map use: draws every event in order.
    void Draw(QPainter& painter, const MapTransform& transform) const;

private:
    void Renumber(long from);

    std::function<void()> m_repaint;
    std::vector<CMoSymbol> m_symbols;
    std::vector<CMoGeoEvent> m_events;
};

}  // namespace moLib
