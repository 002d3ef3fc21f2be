#pragma once
// The map window's ids: its toolbars with their commands, its status bar's panes, and its menus
// with their commands. One constant per id, grouped by the bar or menu that shows it; a command
// on both a bar and a menu stands with the bar. Commands are named after their handlers
// (kCmdMapToolsRefresh is handled by OnMapToolsRefresh).

#include "afx/core/Types.h"

// Standard bar: maps, navigation, layers and legend, measuring, selection, printing.
inline constexpr UINT kStandardBar = 3102;
inline constexpr UINT kCmdMapToolsOpenMap = 32622;
inline constexpr UINT kCmdMapToolsArrow = 32608;  // the select tool, current when a window opens
inline constexpr UINT kCmdMapToolsZoomIn = 32609;
inline constexpr UINT kCmdMapToolsZoomOut = 32610;
inline constexpr UINT kCmdMapToolsPan = 32611;
inline constexpr UINT kCmdMapToolsDistance = 32612;
inline constexpr UINT kCmdMapToolsInfo = 32613;
inline constexpr UINT kCmdMapToolsNCellSearch = 32614;  // on no bar: records itself, does nothing more
inline constexpr UINT kCmdMapToolsStarDistance = 32615;
inline constexpr UINT kCmdMapToolsMeasureMileage = 32616;
inline constexpr UINT kCmdMapToolsDegreeDistance = 32617;
inline constexpr UINT kCmdMapToolsSelectByCircle = 32618;
inline constexpr UINT kCmdMapToolsSelectByRectangle = 32619;
inline constexpr UINT kCmdMapToolsSelectByPolygon = 32620;
inline constexpr UINT kCmdMapToolsCenterAt = 32668;
inline constexpr UINT kCmdMapToolsRefresh = 32623;
inline constexpr UINT kCmdMapToolsGlobal = 32624;
inline constexpr UINT kCmdMapToolsLineAllCells = 32669;
inline constexpr UINT kCmdMapToolsLayerControl = 32625;
inline constexpr UINT kCmdMapToolsLegend = 32626;
inline constexpr UINT kCmdMapToolsScaleBar = 32627;  // on the map's context menu
inline constexpr UINT kCmdMapToolsPrint = 32631;
// On no bar or menu, each doing nothing.
inline constexpr UINT kCmdMapToolsQuery = 32628;
inline constexpr UINT kCmdMapToolsCleanTemp = 32629;
inline constexpr UINT kCmdMapToolsExport = 32630;
inline constexpr UINT kCmdMaptoolsBack = 32662;
inline constexpr UINT kCmdMaptoolsForward = 32663;

// GIS-analysis bar: coverage analyses of the drive-test data.
inline constexpr UINT kGISAnalyseBar = 2046;
inline constexpr UINT kCmdMapToolsSingleCellLine = 32670;  // on no bar: records itself, does nothing more
inline constexpr UINT kCmdMapToolsCellCover = 32671;
inline constexpr UINT kCmdMapToolsFirstCellCover = 32672;
inline constexpr UINT kCmdMapToolsSecondCellCover = 32673;
inline constexpr UINT kCmdMapToolsValidCellCount = 32674;
inline constexpr UINT kCmdMapToolsBreakAngle = 32675;
inline constexpr UINT kCmdMapToolsExceedCoverage = 32676;
inline constexpr UINT kCmdMapToolsNoMainServCell = 32677;

// Draw bar: the drawing tools.
inline constexpr UINT kDrawBar = 2054;
inline constexpr UINT kCmdMapToolsDrawLine = 32678;
inline constexpr UINT kCmdMapToolsDrawText = 32679;
inline constexpr UINT kCmdMapToolsDrawEllipse = 32680;
inline constexpr UINT kCmdMapToolsDrawRectangle = 32681;
inline constexpr UINT kCmdMapToolsDrawPolygon = 32682;
inline constexpr UINT kCmdMapToolsClearDraw = 32683;
inline constexpr UINT kCmdMapToolsLogTrace = 33137;

// Scanner bar.
inline constexpr UINT kScannerBar = 2056;
inline constexpr UINT kCmdMapToolsScannerCellCoverage = 32717;
inline constexpr UINT kCmdMapToolsScannerExceedCoverage = 32718;

// Zone bar; its combo box of zones stands in the place of button kZoneComboId.
inline constexpr UINT kZoneBar = 2059;
inline constexpr UINT kZoneComboId = 32723;
inline constexpr UINT kCmdMapToolsSelectZone = 32720;
inline constexpr UINT kCmdMapToolsExportZone = 32721;
inline constexpr UINT kCmdMapToolsImportZone = 32722;
inline constexpr UINT kCmdMapToolsDeleteZone = 32724;
inline constexpr UINT kCmdMapToolsShowZone = 32725;

// Cell-analysis bar: network queries and verifications, in the handler's range of ids.
inline constexpr UINT kBaseCellBar = 2080;
inline constexpr UINT kCmdMapNBorCellVerify = 32726;
inline constexpr UINT kCmdMapLonelyCellVerify = 32727;
inline constexpr UINT kCmdMapUnilatralCellVerify = 32728;
inline constexpr UINT kCmdMapFreqAndCodeQuery = 32729;
inline constexpr UINT kCmdMapFreqAndCodeVerify = 32730;
inline constexpr UINT kCmdMapFreqAndDownCodeQuery = 32731;
inline constexpr UINT kCmdMapFreqAndDownCodeVerify = 32732;
inline constexpr UINT kCmdMapFreqAndCustomCodeVerify = 32733;
inline constexpr UINT kCmdMapFreqAndCustomCodeQuery = 32734;
inline constexpr UINT kCmdMapSameCodeQuery = 32735;
inline constexpr UINT kCmdMapSameCodeVerify = 32736;
inline constexpr UINT kCmdMapNBorCellOptimization = 32740;
inline constexpr UINT kCmdMapCellVerify = 32741;
inline constexpr UINT kCmdMapCellAntennaJudge = 32742;
inline constexpr UINT kCmdMapTDGSMNCellVerify = 32743;
inline constexpr UINT kCmdMapTDGSMNCellQuery = 32744;
inline constexpr UINT kCmdMapCellAnalyseFirst = 32726;
inline constexpr UINT kCmdMapCellAnalyseLast = 32744;

// Cell-coverage bar; its combo box of streams stands in the place of button kStreamComboId.
inline constexpr UINT kCellCoverBar = 2084;
inline constexpr UINT kStreamComboId = 33154;
inline constexpr UINT kCmdMapToolsShowAllCellCoverZone = 33155;
inline constexpr UINT kCmdMapToolsShowSomeCellCoverZone = 33156;

// Automatic-coverage bar.
inline constexpr UINT kAutoCoverBar = 2120;
// Its seven problem categories (layer types 48 to 54 in order) and the verify tool.
inline constexpr UINT kCmdMapToolAutoCoverFirst = 33300;
inline constexpr UINT kCmdMapToolAutoCoverLast = 33306;
inline constexpr UINT kCmdMapToolAutoCoverVerify = 33307;

// Status bar: its panes, each named by a string resource of the plug-in.
inline constexpr UINT kLongLatPane = 3106;
inline constexpr UINT kLayerPane = 3108;

// Map menu (kMapMenu): the legend's and the map's context menus and the frame's toolbar selection
// menu. Its popup at position kToolBarSelectPopup: which bars the frame shows.
inline constexpr int kToolBarSelectPopup = 5;
inline constexpr UINT kCmdMaptoolbarSelectStandard = 32690;
inline constexpr UINT kCmdMaptoolbarSelectGisanalyse = 32691;
inline constexpr UINT kCmdMaptoolbarSelectCellanalyse = 33160;
inline constexpr UINT kCmdMaptoolbarSelectDrawTool = 32707;
// Its map popup: the zoom-to-layer submenu's items (one per vector or image layer, at most 15;
// the first stands for "空" on an empty map) and the zooms to groups of layers.
inline constexpr UINT kCmdZoomToLayerFirst = 32644;
inline constexpr UINT kCmdZoomToLayerLast = 32658;
inline constexpr UINT kCmdMaptoolsZoomtodt = 32665;
inline constexpr UINT kCmdMaptoolsZoomtoCell = 32666;
inline constexpr UINT kCmdMaptoolsZoomtoBusiness = 32667;
inline constexpr UINT kCmdMapToolsFind = 40000;  // also the view's accelerator Ctrl+F
// The map's context menu is this popup of kMapMenu.
inline constexpr int kMapContextPopup = 4;
// Its "导出地图" popup on the map's context menu: the map as a picture.
inline constexpr UINT kCmdMapExportBmp = 32640;
inline constexpr UINT kCmdMapExportClipboard = 32641;
inline constexpr UINT kCmdMapExportJpg = 32642;
inline constexpr UINT kCmdMapExportEmf = 32643;
