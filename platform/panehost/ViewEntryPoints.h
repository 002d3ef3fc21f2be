#pragma once
// What a host that loads a plug-in with dlopen calls on a view the creator made. The
// view's own operations are members of the plug-in's classes, which such a host cannot
// link against, so the plug-in exports them as C entries taking the view as created.

#include <vector>

#include "afx/core/CString.h"

class CFrameWnd;
class CView;
class IDataStream;
class ILogFile;
class IObserver;
class IServiceManager;
class ISubject;

// Hands the view the host's services; 0 when the view is not the plug-in's.
using InitServiceMgrFn = int (*)(CView* view, IServiceManager* services);
inline constexpr const char* kInitServiceMgrSymbol = "GeopaneInitServiceMgr";

// The map files of an OpenMap that are not shown from that file.
struct MapFilesNotOpened {
    std::vector<CString> failed;  // missing, or they did not open
    std::vector<CString> nameTaken;  // passed over: a layer of the view from another file has their name
};

// Opens map files in the view; a non-zero toBottom puts new shapefile layers at the bottom. The
// files not shown from that file are appended to notOpened unless it is null.
// 0 when the view is not the plug-in's.
using OpenMapFn = int (*)(CView* view, const std::vector<CString>* files, int toBottom, MapFilesNotOpened* notOpened);
inline constexpr const char* kOpenMapSymbol = "GeopaneOpenMap";

// The observer of the view's layer of that name and layer type (the layer is made when
// missing), which the host attaches to a subject; null when the view has none for it.
using GetObserverFn = IObserver* (*)(CView* view, const CString* layerName, int layerType);
inline constexpr const char* kGetObserverSymbol = "GeopaneGetObserver";

// Prints the view's map page on the printer its print dialog chooses (a host without a display
// answers that dialog through afx::SetPrintDialogHook); a printer that fails, or a file the page
// cannot be written into, is told by the view. 0 when the view is not the plug-in's or the page
// was not printed.
using PrintMapFn = int (*)(CView* view);
inline constexpr const char* kPrintMapSymbol = "GeopanePrintMap";

// The pictures of the map that a view exports, as its context menu's 导出地图 offers them.
enum MapPicture : int { kMapPictureBmp, kMapPictureClipboard, kMapPictureJpeg, kMapPictureEmf };

// Exports the view's map as drawn: into a BMP, JPEG or EMF file that the view's save dialog
// chooses, or onto the clipboard; a cancelled dialog writes nothing and a write that fails is told
// by the view. 0 when the view is not the plug-in's or the picture is none of MapPicture.
using ExportMapFn = int (*)(CView* view, int picture);
inline constexpr const char* kExportMapSymbol = "GeopaneExportMap";

// Stores the window's state (name, placement, layers) in the project model and saves its
// drawings, as the host does before it saves the project; 0 when the frame is not the plug-in's
// or its drawings could not be saved (the view said why).
using SaveStateFn = int (*)(CFrameWnd* frame);
inline constexpr const char* kSaveStateSymbol = "GeopaneSaveState";

// Opens the view's zone layer (its zone file in the project's map folder, made when missing),
// as the host does once the window exists; 0 when the view is not the plug-in's or has no
// zone layer.
using CreateZoneLayerFn = int (*)(CView* view);
inline constexpr const char* kCreateZoneLayerSymbol = "GeopaneCreateZoneLayer";

// 1 when the files of every layer of the view hold what the layer shows; 0 when a write of a
// layer failed (the view told the user, and the project is saved without that layer) or the view
// is not the plug-in's.
using LayersWrittenFn = int (*)(CView* view);
inline constexpr const char* kLayersWrittenSymbol = "GeopaneLayersWritten";

// Shows (non-zero show) or hides the frame's zone bar; 0 when the frame is not the plug-in's.
using ShowZoneToolbarFn = int (*)(CFrameWnd* frame, int show);
inline constexpr const char* kShowZoneToolbarSymbol = "GeopaneShowZoneToolbar";

// Shows the trace of a loaded log on the view's map; 0 when no trace could be shown (the view
// says why) or the view is not the plug-in's.
using ShowLogTraceFn = int (*)(CView* view, ILogFile* log);
inline constexpr const char* kShowLogTraceSymbol = "GeopaneShowLogTrace";

// Shows the cells of a cell element query of the protocol (the host's cell subject, which it
// keeps) alone on the view's map; 0 when no layer could be made or the view is not the plug-in's.
using ShowCellQueryFn = int (*)(CView* view, int protocol, ISubject* cells);
inline constexpr const char* kShowCellQuerySymbol = "GeopaneShowCellQuery";

// Puts the drive route of the point and line shapefiles on the view's map and spreads the
// stream's records along it; 0 when the route cannot be opened (the view says why) or the view
// is not the plug-in's.
using ShowRouteFn = int (*)(CView* view, const CString* pointFile, const CString* lineFile, IDataStream* stream);
inline constexpr const char* kShowRouteSymbol = "GeopaneShowRoute";

// The host's active stream became streamName: the view's current stream and stream choice follow
// it. 0 when the view is not the plug-in's.
using FollowActiveStreamFn = int (*)(CView* view, const CString* streamName);
inline constexpr const char* kFollowActiveStreamSymbol = "GeopaneFollowActiveStream";

// Clicks the drawn cell (ci, lac; lac -255 where it does not count) of the protocol's cell layer
// with the view's current tool, the map centred on it first, as a left click with the key mask
// shift (1 Shift, 2 Ctrl); 0 when no visible cell layer of the view draws that cell there or the
// view is not the plug-in's.
using ClickCellFn = int (*)(CView* view, int protocol, int ci, int lac, int shift);
inline constexpr const char* kClickCellSymbol = "GeopaneClickCell";

// Drags the rectangle from (lon1, lat1) to (lon2, lat2) on the map with the view's current tool:
// a left press at the first corner with the key mask shift (1 Shift, 2 Ctrl), the tool's tracking
// given the rectangle, then the release; 0 when the view is not the plug-in's.
using DragOnMapFn = int (*)(CView* view, double lon1, double lat1, double lon2, double lat2, int shift);
inline constexpr const char* kDragOnMapSymbol = "GeopaneDragOnMap";

// Before the host closes log files (their paths and the names of their streams): the view removes
// the layers that show them and closes its window when that leaves its map empty; 0 when the view
// is not the plug-in's.
using BeforeCloseLogFileFn = int (*)(CView* view, const std::vector<CString>* files);
inline constexpr const char* kBeforeCloseLogFileSymbol = "GeopaneDoBeforeCloseLogFile";

// Before the host deletes data producers (their names): the view removes the layers they feed and
// closes its window when that leaves its map empty; 0 when the view is not the plug-in's.
using BeforeDeleteProducerFn = int (*)(CView* view, const std::vector<CString>* producers);
inline constexpr const char* kBeforeDeleteProducerSymbol = "GeopaneDoBeforeDeleteProducer";

// Empties the view's log of the neighbour relations changed on its map (a host that changed the
// project's cells or relations behind it); 0 when the view is not the plug-in's.
using ClearNCellModifyContentFn = int (*)(CView* view);
inline constexpr const char* kClearNCellModifyContentSymbol = "GeopaneClearNCellModifyContent";

// The host changed isolation distances of the code separation checks (bits 1 same code, 2 same
// Sync_dl, 4 same custom code group): the view loads the checks they concern again; 0 when the
// view is not the plug-in's.
using RespondOptionForFreqCodeLayerFn = int (*)(CView* view, int changed);
inline constexpr const char* kRespondOptionForFreqCodeLayerSymbol = "GeopaneRespondOptionForFreqCodeLayer";

// Centres the view's map on a cell (lac counts on GSM layers only), as the host does when the user
// picks a cell of its code separation results; 0 when no visible cell layer of the view holds the
// cell or the view is not the plug-in's.
using SynSameFreqCodeToMapFn = int (*)(CView* view, int ci, int lac);
inline constexpr const char* kSynSameFreqCodeToMapSymbol = "GeopaneSynSameFreqCodeToMap";

// The view removes its TD-to-GSM neighbour check layers and their data; 0 when the view is not
// the plug-in's.
using RemoveTDGSMDataFromMapFn = int (*)(CView* view);
inline constexpr const char* kRemoveTDGSMDataFromMapSymbol = "GeopaneRemoveTDGSMDataFromMap";

// Fills the view's stream choice again with the host's streams, as the host does after it closed
// a log; 0 when the view is not the plug-in's.
using InitStreamListFn = int (*)(CView* view);
inline constexpr const char* kInitStreamListSymbol = "GeopaneInitStreamList";

// Opens a layer that the project saved (its name, its file and its layer type) again under the
// layers on the view's map: a data or analysis layer as a layer of its type, drawn as it was
// saved, whose observer the host attaches to the layer's subject again when it shows it; any
// other as a plain map layer. 0 when the layer could not be opened or the view is not the
// plug-in's.
using ReopenLayerFn = int (*)(CView* view, const CString* layerName, const CString* file, int layerType);
inline constexpr const char* kReopenLayerSymbol = "GeopaneReopenLayer";
