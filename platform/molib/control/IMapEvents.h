#pragma once
// The map control's events, implemented by the window that owns the control (the view).

#include "afx/core/CString.h"
#include "afx/core/Types.h"

#include <vector>

class CDC;

namespace moLib {

// Mouse buttons (button argument) and key states (shift argument) as bit sets.
namespace MouseButton {
inline constexpr short Left = 1;
inline constexpr short Right = 2;
inline constexpr short Middle = 4;
}  // namespace MouseButton
namespace ShiftState {
inline constexpr short Shift = 1;
inline constexpr short Ctrl = 2;
inline constexpr short Alt = 4;
}  // namespace ShiftState

// The state argument of DragOver.
namespace DragState {
inline constexpr short Enter = 0;
inline constexpr short Leave = 1;
inline constexpr short Over = 2;
}  // namespace DragState

// The effect DragOver's handler accepts a drag with (its default is None: refused).
namespace DropEffect {
inline constexpr long None = 0;
inline constexpr long Copy = 1;
inline constexpr long Move = 2;
inline constexpr long Link = 4;
}  // namespace DropEffect

// Every handler does nothing by default. Order of a double click: MouseDown, MouseUp, DblClick,
// MouseUp: the second press raises DblClick instead of a second MouseDown. Pixel coordinates are
// client pixels of the control.
class IMapEvents {
public:
    virtual void OnMouseDown(short /*button*/, short /*shift*/, long /*x*/, long /*y*/) {}
    virtual void OnMouseMove(short /*button*/, short /*shift*/, long /*x*/, long /*y*/) {}
    virtual void OnMouseUp(short /*button*/, short /*shift*/, long /*x*/, long /*y*/) {}
    virtual void OnDblClick() {}
    // Before layer index is drawn, on the surface of the layer image.
    virtual void OnBeforeLayerDraw(short /*index*/, CDC* /*pDC*/) {}
    // After the layers and the tracking layer, on the surface being drawn (window or export).
    virtual void OnAfterTrackingLayerDraw(CDC* /*pDC*/) {}
    // Files dragged over the control from outside: the local paths among the dragged items (may
    // be empty), the pointer's position and DragState. Order: Enter, Over for every move (the first
    // at the entry point), then Leave, or DragDrop instead when the drop is accepted. The effect
    // set at Enter and Over is what the drag shows and may drop with; it is ignored at Leave.
    virtual void OnDragOver(const std::vector<CString>& /*files*/, long /*x*/, long /*y*/, short /*state*/,
                            long* /*effect*/)
    {}
    // The files dropped, after a DragOver that accepted them.
    virtual void OnDragDrop(const std::vector<CString>& /*files*/, long /*x*/, long /*y*/) {}

protected:
    ~IMapEvents() = default;
};

}  // namespace moLib
