#pragma once
// The cursors shown for the map control's mouse-pointer codes.

class QCursor;

namespace moLib {

// The codes the map code sets, named by the tool that sets them; any other code shows the
// default arrow.
namespace MousePointer {
inline constexpr long Default = 0;
inline constexpr long Arrow = 1;  // the select tool and the tool base
inline constexpr long Cross = 2;  // drawing, measuring, identify and picking tools
inline constexpr long CenterAt = 5;  // the centre-at tool
inline constexpr long PickCell = 14;  // waiting for the user to click a cell
inline constexpr long ZoomIn = 51;  // the zoom-in tool
inline constexpr long ZoomOut = 52;  // the zoom-out tool
inline constexpr long Pan = 53;  // the pan tool
inline constexpr long Route = 58;  // the route tool
}  // namespace MousePointer

[[nodiscard]] QCursor CursorForMousePointer(long code);

}  // namespace moLib
