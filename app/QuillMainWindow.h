#pragma once
// The host's main window, titled kProductCaption: menus, the data tree, and the platform's MDI
// main frame in the middle, in which the plug-in opens its map windows. Its operations are
// defined by role in QuillMainWindow<Role>.cpp: MapWindows, Project, Logs, Streams, Cells,
// CodeSeparation, Printing, Analysis and Interaction; QuillMainWindowSupport.h holds what they share.

#include <QMainWindow>
#include <QPointer>
#include <cstddef>
#include <list>
#include <memory>
#include <set>
#include <vector>

#include "afx/core/CString.h"

class CFrameWnd;
class CMDIFrameWnd;
class CViewBase;
class CWinApp;
struct CellNetwork;
class GeopanePlugin;
class IDataStream;
class ISubject;
struct MapFilesNotOpened;
class QMenu;
class QuillSession;

// A stream without positions placed along a predefined drive route (its point and line files).
struct RouteSpread {
    CString pointFile;
    CString lineFile;
    CString stream;
};

// What the host shows of a network's cells: the cells as sectors, or their sites as points, or
// the cells that meet a condition (a cell element query) alone.
enum class NetworkLayerKind { Cells = 3, Sites = 5, Query = 38 };  // the layer types
class ProblemSegmentDock;
class StreamTreeDock;

struct struct_CodeSeparateSetting;
class QuillMainWindow : public QMainWindow {
    Q_OBJECT
public:
    // A map window's title takes at most this many bytes of UTF-8, so that titles stay
    // drawable and cheap to compare: a longer saved or given name is cut on a character
    // boundary, with one notice per operation however many names it cut.
    static constexpr std::size_t kMaxMapWindowNameBytes = 256;
    // The layer type of the layers that show a stream's parameter.
    static constexpr int kIELayerType = 0;
    // The scanner best-cell line layer: the layer of a scanned parameter ("_Scan" in its name).
    static constexpr int kScannerBestCellLineType = 20;
    // The layer type of the layers that show one event of a stream.
    static constexpr int kEventLayerType = 1;

    QuillMainWindow(QuillSession& session, GeopanePlugin& plugin, CWinApp& app);
    ~QuillMainWindow() override;

    // Makes the MDI main frame the application's main window and registers the
    // plug-in's template with the application; false with the reason.
    bool Initialise(CString* error);
    // Opens one map window titled name, hands it the services and the map files (opened under
    // what the window shows, the first given highest); false
    // with the reason. The map files not shown from that file (missing, not opened, or passed
    // over for a layer of their name) are added to notOpened unless it is null.
    bool OpenMapWindow(const CString& name, const std::vector<CString>& mapFiles, CString* error,
                       MapFilesNotOpened* notOpened = nullptr);
    // The map window titled name, made the active one with the map files opened in it;
    // opened when there is none yet. notOpened as for OpenMapWindow.
    bool ShowMapWindow(const CString& name, const std::vector<CString>& mapFiles, CString* error,
                       MapFilesNotOpened* notOpened = nullptr);
    // Chooses a command of the map window titled name, as its button or menu item does; false
    // when there is no such window.
    bool SendMapCommand(const CString& name, UINT id);
    // Makes a loaded stream the host's active one, which every map window follows (its current
    // stream and its stream choice); false with the reason for an unknown window or stream.
    bool ActivateStream(const CString& mapName, const CString& stream, CString* error);
    // Clicks the network's cell (lac -255 where it does not count) with the current tool of the
    // map window titled mapName, as the user clicks its drawn sector, the keys of the mask held
    // (1 Shift, 2 Ctrl); false with the reason for an unknown window and a cell no visible layer
    // draws.
    bool ClickCell(const CString& mapName, const CellNetwork& network, int ci, int lac, short keys, CString* error);
    // The host's analysis of a loaded stream (the producer's subject type: 16 pilot pollution, 21
    // neighbour optimisation) made again and shown on the map window as its layer of that type;
    // false with the reason for an unknown window or stream, or a stream the analysis cannot use.
    bool ShowAnalysis(const CString& mapName, const CString& stream, int key, CString* error);
    // Makes the message the host's current record of the loaded stream; the layers that show the
    // stream or its analyses follow. False with the reason for an unknown stream or message.
    bool SelectRecord(const CString& stream, int messageId, CString* error);
    // Chooses problem segment n (from 1) of the category (0 to 6) in the automatic coverage
    // analysis of the active stream, as the host's segment list does, and makes the segment's first
    // sample the stream's current record; false with the reason without an active stream or
    // analysis, or for a segment the category does not have.
    bool SelectSegment(int category, int segment, CString* error);
    // Drags the rectangle from (lon1, lat1) to (lon2, lat2) on the map window with its current
    // tool, the window made active, with the key mask held (1 Shift); false without the window.
    bool DragOnMap(const CString& mapName, const double (&corners)[4], short keys, CString* error);
    // Prints the map window titled name into a PDF file; false with the reason when there is no
    // such window or the file was not written.
    bool PrintMapWindow(const CString& name, const CString& pdf, CString* error);
    // Opens a project folder with the map windows it saved; false with the reason, the
    // previous project staying open. Also false with the reason when the project opened but
    // its database cannot be used.
    bool OpenProject(const CString& folder, CString* error);
    // Loads logs, reporting refused rows; false when one could not be read at all.
    bool OpenLogs(const std::vector<CString>& paths);
    // Imports a cell table into the open project's database (with replace in place of the
    // network's cells) and tells the user what became of it: the summary and one line per refused
    // row. False when nothing of it could be imported.
    bool ImportCells(const CString& file, const CellNetwork& network, bool replace = false);
    // Shows a subject on the map window of that title: the view's observer of the layer
    // (made when missing) is attached to the subject and reads it. False, with nothing shown,
    // when no window has that title or its view has no observer for the layer (the view
    // refused to make it, and said why).
    bool ShowSubjectOnMap(const CString& mapName, const CString& layerName, int layerType, ISubject* subject);
    // Shows a loaded stream's parameter on the map window of that title: its stream-view subject
    // feeds the window's IE layer of the parameter, named as the map window names stream
    // layers, and the stream becomes the host's active one. False with the reason for an unknown
    // window, stream or parameter.
    bool ShowParameter(const CString& mapName, const CString& stream, const CString& parameter, CString* error);
    // Shows every event a loaded stream records on the map window of that title, one event layer
    // per event name, and the stream becomes the host's active one. False with the reason for an
    // unknown window or stream or a stream without events.
    bool ShowEvents(const CString& mapName, const CString& stream, CString* error);
    // Shows the trace of a loaded log (by its path or file name) on the map window of that title.
    // False with the reason for an unknown window or log, or when the map window could not trace it.
    bool ShowTrace(const CString& mapName, const CString& log, CString* error);
    // Closes a loaded log (by its path or file name): every map window first removes the layers that
    // show it (a window left without layers closes), then the log and its streams go. False with
    // the reason for a log that is not open.
    bool CloseLog(const CString& log, CString* error);
    // Puts a predefined drive route on the map window of that title and spreads a loaded
    // stream's records along it. False with the reason for an unknown window or stream, or when
    // the map window could not open the route.
    bool ShowRoute(const CString& mapName, const RouteSpread& route, CString* error);
    // Shows the network's cells from the project database in the map window of that title, as
    // its cell layer ("<window>-Network-Cell", "-Cell_GSM", ...) or as its site layer (a point
    // with the site name per cell, "-SiteValue..."); false with the reason, also when the project
    // has no cells of that network.
    bool ShowNetworkLayer(const CString& mapName, const CellNetwork& network, NetworkLayerKind kind, CString* error);
    // The network's cells that meet the condition (a where-clause over the cell table's columns),
    // alone on the map window; false with the reason, also when no cell meets it.
    bool ShowCellQuery(const CString& mapName, const CellNetwork& network, const CString& condition, CString* error);
    // New isolation distances of the code separation checks for this run: every map window loads
    // the checks whose distances changed again.
    void SetCodeSeparation(const struct_CodeSeparateSetting& setting);
    // The map window titled name removes its TD-to-GSM neighbour data; false with the reason when
    // there is no such window.
    bool RemoveTDGSMData(const CString& mapName, CString* error);
    // Centres the map window titled mapName on a cell of its visible cell layers (lac counts on
    // GSM layers only), as picking a cell of the code separation results does; false with the
    // reason for an unknown window or a cell no visible layer holds (QuillMainWindowLocateCell.cpp).
    bool LocateCell(const CString& mapName, int ci, int lac, CString* error);
    // Stores the open map windows' states in the project and writes it; false with the reason,
    // also when the project was written but a window's drawings were not (the window said why).
    bool SaveProject(CString* error);
    // The files of every layer of every map window hold what it shows; false when a layer's
    // write failed (the window told the user).
    bool LayersWritten();
    // Closes every map window (each saves its drawings and closes its layers).
    void CloseMapWindows();
    int MapWindowCount();

    CMDIFrameWnd& MainFrame() { return *m_frame; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    // The analysis menu: per loaded stream, its pilot pollution (greyed but on a scanner stream)
    // and its neighbour optimisation, shown on the active map window.
    void FillAnalysisMenu(QMenu& menu);
    void OnShowAnalysis(const CString& stream, int key);
    // The segment list shows the active stream's automatic coverage analysis.
    void ShowProblemSegments();
    // Asks to save a modified project; false when the user cancels.
    bool ConfirmProjectClose();
    // Drops the wrappers of windows the user has closed since.
    void ForgetClosedWindows();
    // Opens the map windows the project saved, at their placement, the active one active, in
    // one batch of the MDI area (MdiChildBatch: the main window should be shown).
    void RestoreMapWindows();
    // Makes a map window titled title and hands it the services and the map files, leaving
    // its show state to the caller; null with the reason. notOpened as for OpenMapWindow.
    CFrameWnd* AddMapWindow(const CString& title, const std::vector<CString>& mapFiles, CString* error,
                            MapFilesNotOpened* notOpened);
    // The data tree and the status line for the project now open.
    void ShowProject();

    void OnCreateProject();
    void OnOpenProject();
    void OnSaveProject();
    void OnOpenLogs();
    // Asks for a cell table and its network (the one the file suggests proposed) and imports it,
    // with replace in place of the network's cells.
    void OnImportCells(bool replace);
    void OnNewMapWindow();
    // The title of the active map window; false, with a message to the user, when none is open.
    bool ActiveMapTitle(CString& title);
    // The loaded stream a map window of that title is to show; null, with the reason, for an
    // unknown window or stream.
    IDataStream* StreamToShow(const CString& mapName, const CString& stream, CString* error);
    // A parameter of the data tree shown on the active map window.
    void OnShowTreeParameter(const CString& stream, const CString& parameter);
    void OnShowNetworkLayer(const CellNetwork& network, NetworkLayerKind kind);
    // Asks for a condition and shows the network's cells that meet it on the active map window.
    void OnCellQuery(const CellNetwork& network);
    // Opens map files chosen in a file dialog in the active map window, under its layers.
    void OnOpenMapFiles();
    // Prints the active map window on the printer its print dialog chooses.
    void OnPrintMap();
    // Exports the active map window's picture (a MapPicture) as its own 导出地图 commands do.
    void OnExportMap(int picture);
    // Asks for a cell's CI (and LAC) and centres the active map window on it.
    void OnLocateCell();
    void OnCodeSeparation();

    QuillSession& m_session;
    GeopanePlugin& m_plugin;
    CWinApp& m_app;
    CMDIFrameWnd* m_frame = nullptr;  // deletes itself when its window is destroyed
    StreamTreeDock* m_streams;
    ProblemSegmentDock* m_segments;
    struct MapWindow {
        std::unique_ptr<CViewBase> wrapper;
        QPointer<QWidget> frameWidget;
        // A restored window: the layers it was saved with, and those of them that did not open.
        std::list<CString> openedLayers;
        std::set<CString> keptLayers;
    };
    // The window's record in the project, saved just now, gets its kept layers back (KeptLayers.h).
    void PutBackKeptLayers(const MapWindow& window);
    std::vector<MapWindow> m_windows;
    // The window's frame has closed since its wrapper was made.
    static bool IsClosed(const MapWindow& window);
    // The open map window titled name, null when none.
    MapWindow* FindMapWindow(const CString& name);
    // The map window of that name made the active one, as a user's click makes it; null, with the
    // reason, when there is none.
    MapWindow* ActivateMapWindow(const CString& name, CString* error);
    // The active map window; null, after telling the user, when there is none.
    MapWindow* ActiveMapWindow();
    // Every open map window's view follows the host's active stream. The list of windows is left
    // as it is: a stream may become active while the host walks it.
    void FollowActiveStream(const CString& stream);
    int m_nextWindowNumber = 1;
};
