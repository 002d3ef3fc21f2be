#pragma once
// Command ids of the map window's commands that both the frame and the map view handle.

#include "afx/core/Types.h"

inline constexpr UINT kCmdMapToolsOpenMap = 32622;
inline constexpr UINT kCmdMapToolsRefresh = 32623;
inline constexpr UINT kCmdMapToolsGlobal = 32624;
