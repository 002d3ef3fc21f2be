#pragma once
// The legend's popups of menu 3120 and the commands of their items.

#include "afx/core/Types.h"

// The menu that holds the legend's and the map's context menus and the frame's toolbar selection
// menu.
inline constexpr UINT kMapMenu = 3120;

inline constexpr int kIELegendPopup = 0;
inline constexpr int kEventLegendPopup = 1;
inline constexpr int kCellLegendPopup = 2;
inline constexpr int kLeafLegendPopup = 3;
inline constexpr int kSiteLegendPopup = 6;

inline constexpr UINT kCmdRangeSetting = 32632;
inline constexpr UINT kCmdRenderByColor = 32633;
inline constexpr UINT kCmdRenderBySize = 32634;
inline constexpr UINT kCmdCopyLegend = 32635;
inline constexpr UINT kCmdSaveLegend = 32636;
inline constexpr UINT kCmdModifyLegend = 32637;
inline constexpr UINT kCmdZoomToLayer = 32638;
inline constexpr UINT kCmdChangeRenderType = 32639;
inline constexpr UINT kCmdRadiusSetting = 32660;
inline constexpr UINT kCmdLayerProperties = 32661;
inline constexpr UINT kCmdDeleteLayer = 32702;
inline constexpr UINT kCmdOffsetLayer = 32709;
