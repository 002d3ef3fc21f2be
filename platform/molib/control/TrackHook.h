#pragma once
// Test hook of the map's modal tracking: a scripted shape instead of the user's drag.

#include "molib/geometry/CMoShape.h"

#include <functional>

namespace moLib {

enum class TrackKind { Rectangle, Line, Polygon, Circle };

// While a hook is set, every TrackRectangle, TrackLine, TrackPolygon and TrackCircle returns
// what it answers at once (an empty shape for a cancelled tracking). Null removes it.
using TrackHook = std::function<CMoShape(TrackKind kind)>;
void SetTrackHook(TrackHook hook);
[[nodiscard]] const TrackHook& GetTrackHook();

}  // namespace moLib
