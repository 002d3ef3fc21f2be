#pragma once
// The view's layer manager: owns every layer object of one map window, keeps them by name in
// registries by kind, creates them by layer type and answers the host's observer requests. It
// also works on the map control's side of the layers (names, order, visibility, files), keeps
// their stored settings in line, and answers the lookups of the view, tools and legend.
//
// Layer names are compared case-sensitively everywhere; on the control the first layer of a name
// in index order (0 is drawn on top) wins.

#include "afx/core/CString.h"
#include "afx/core/Types.h"
#include "cells/CellKey.h"
#include "checks/NCellModifyRecord.h"
#include "layers/CellLineRecord.h"
#include "layers/LayerManagerServices.h"
#include "layers/MapLayerTypeEnum.h"
#include "mapmgr/CMapInfoConverter.h"
#include "mapmgr/LayerRegistryEnum.h"
#include "molib/data/raster/CMoImageLayer.h"
#include "molib/data/wrappers/CMoMapLayer.h"
#include "molib/geometry/CMoPoint.h"
#include "network/ProtocolTypeEnum.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <vector>

class CCellCheckLayer;
class CCellLayer;
struct CellLineRecord;
class CGeopane;
class CMapLayerBase;
class CMapLayerSetting;
class CLegendView;
class CMapMgrObserver;
class CMoToolSelect;
class IDataStream;
class ILogFile;
class IObserver;
class ISubject;
struct LayerRegistryRow;
namespace moLib {
class SetWriteWatch;
}

class CMapMgr : public LayerManagerServices {
    // The registry table names the default setting makers.
    friend const LayerRegistryRow& GetRegistryRow(LayerRegistryEnum registry);

public:
    explicit CMapMgr(CGeopane* owner);
    // Deletes every layer object still registered (also those whose map layer is gone); the map
    // control's layers and the files stay.
    virtual ~CMapMgr();
    CMapMgr(const CMapMgr&) = delete;
    CMapMgr& operator=(const CMapMgr&) = delete;

    // ---- factory and registration -------------------------------------------------------

    // TRUE at once when a layer of that name is on the map, unless it is a saved layer of this
    // analysis kind whose file was opened again as a plain map file, which goes first. Otherwise
    // makes the type's layer object with its shapefile in the map folder and its map layer,
    // registers it, gives it its default setting and its legend group. FALSE for a type without a
    // class, a name that cannot name files and a map layer that cannot be made (each after its
    // message), and, after a message, for a layer on the map that would take the new records (a
    // layer object, or a plain layer that goes first) whose files cannot be written: it keeps what
    // it shows.
    BOOL CreateLayer(CString name, MapLayerTypeEnum type);
    // The layer object of a type that may stand on an existing shapefile, shown over the complete
    // set at sourcePath; its first update indexes and renders the file. FALSE when the name is on
    // the map, the set is incomplete, the type has no such class or the file cannot be opened.
    BOOL CreateLayerFromFile(CString name, MapLayerTypeEnum type, CString sourcePath);
    // A saved window's layer back as the layer object of its type, whatever type with a class it
    // has: shown over the complete set at sourcePath under the map's other layers, drawn from what
    // the file keeps (its first update) with its legend group in its place. FALSE as for
    // CreateLayerFromFile, but for any type with a class.
    BOOL ReopenLayerFromFile(const CString& name, MapLayerTypeEnum type, const CString& sourcePath);
    // Keeps layer under name in the registry of its type, replacing (deleting) an object of that
    // name there; the neighbour advice registry holds one layer, so a new one replaces the old
    // (whose map layer stays). A type without a registry keeps nothing.
    void RegisterLayer(const CString& name, std::unique_ptr<CMapLayerBase> layer, MapLayerTypeEnum type);
    // Deletes the object of that name from the first registry that holds it. Taking a cell layer
    // away ends a cell verification tool; taking the neighbour optimisation layer away also removes
    // the neighbour advice layer. A name in no registry changes nothing.
    void UnregisterLayer(const CString& name);
    // The registry observer (GetRegistryObserver) of the registry the type's layers go to; NULL
    // for a type without a registry.
    IObserver* GetObserver(CString name, MapLayerTypeEnum type);
    // The observer the network analyses attach their producers of that protocol to (TDSCDMA, GSM
    // or LTE); NULL for another protocol.
    [[nodiscard]] CMapMgrObserver* GetProducerObserver(int protocol) const;

    // ---- removal -----------------------------------------------------------------------------

    // The user's removal: takes the layer off the map, out of its registry and out of the
    // project's settings, and, when asked, the shapefile set the factory made for it off the disk
    // (files the layer was opened from are never deleted); the project counts as modified. FALSE,
    // with a message and nothing changed, for a name that is neither on the map nor registered
    // and for a layer whose update is running. The legend group stays: callers remove it.
    BOOL RemoveLayer(CString name, BOOL deleteFiles);
    // RemoveLayer (files kept), and when the layer went, its legend group too.
    BOOL RemoveLayerWithLegend(CString name);
    // Takes every layer on the map away as RemoveLayer does but keeps their stored settings,
    // which outlive the window; then the project counts as modified.
    void CloseAllLayers(BOOL deleteFiles);
    // Removes (files kept) the cell, site value, cell check, neighbour advice and cell variant
    // layers of one technology, told by the suffix of their names: 2 "_GSM", 4 "_WCDMA", 5
    // "_CDMA", 7 "_LTE"; 1 none of those; 3 neither "_WCDMA", "_CDMA" nor "_LTE". Their legend
    // groups go with them.
    void RemoveAllBSAnalyMapLayers(ProtocolTypeEnum protocol);
    // Takes every layer off the map, out of the registries and out of the legend; files and
    // settings stay.
    void RemoveAllMapLayers();
    // Before the log of that stream closes: the coverage zone layers computed from a stream of
    // that name leave the map, the legend and the disk.
    void RemoveClosedLogLayers(const CString& streamName);

    // ---- registries -------------------------------------------------------------------------

    [[nodiscard]] BOOL IsInRegistry(LayerRegistryEnum registry, const CString& name) const;
    // The object under the name in that registry; NULL when absent.
    [[nodiscard]] CMapLayerBase* GetRegistryLayer(LayerRegistryEnum registry, const CString& name) const;
    // The name is registered in a registry of that group.
    [[nodiscard]] BOOL IsDataLayer(const CString& name) const;
    [[nodiscard]] BOOL IsAnalysisLayer(const CString& name) const;
    // From the data registries except the log trace one; NULL otherwise.
    [[nodiscard]] CMapLayerBase* GetLayer(const CString& name) const;
    // From the analysis registries; NULL otherwise.
    [[nodiscard]] CMapLayerBase* GetAnalysisLayer(const CString& name) const;
    // From every registry but the mark layers'; NULL otherwise.
    [[nodiscard]] CMapLayerBase* FindLayer(const CString& name) const;

    BOOL IsIELayer(const CString& name) const { return IsInRegistry(LayerRegistryEnum::IE, name); }
    BOOL IsEventLayer(const CString& name) const { return IsInRegistry(LayerRegistryEnum::Event, name); }
    BOOL IsCellLayer(const CString& name) const override { return IsInRegistry(LayerRegistryEnum::Cell, name); }
    BOOL IsSiteValueLayer(const CString& name) const { return IsInRegistry(LayerRegistryEnum::SiteValue, name); }
    BOOL IsCellCheckLayer(const CString& name) const { return IsInRegistry(LayerRegistryEnum::CellCheck, name); }
    BOOL IsMarkLayer(const CString& name) const { return IsInRegistry(LayerRegistryEnum::Mark, name); }
    BOOL IsNeighborAdviceLayer(const CString& name) const
    {
        return IsInRegistry(LayerRegistryEnum::NeighborAdvice, name);
    }
    BOOL IsNeighborOptimizeLayer(const CString& name) const
    {
        return IsInRegistry(LayerRegistryEnum::NeighborOptimize, name);
    }
    BOOL IsCellLayerVariant(const CString& name) const { return IsInRegistry(LayerRegistryEnum::CellVariant, name); }
    BOOL IsLogTraceLayer(const CString& name) const { return IsInRegistry(LayerRegistryEnum::LogTrace, name); }
    BOOL IsNetLineLayer(const CString& name) const { return IsInRegistry(LayerRegistryEnum::NetLine, name); }
    BOOL IsCoverageLayer(const CString& name) const { return IsInRegistry(LayerRegistryEnum::Coverage, name); }
    BOOL IsCoverZoneLayer(const CString& name) const { return IsInRegistry(LayerRegistryEnum::CoverZone, name); }
    BOOL IsAutoCoverLayer(const CString& name) const { return IsInRegistry(LayerRegistryEnum::AutoCover, name); }

    CMapLayerBase* GetCellCheckLayer(const CString& name) const
    {
        return GetRegistryLayer(LayerRegistryEnum::CellCheck, name);
    }
    CMapLayerBase* GetNeighborOptimizeLayer(const CString& name) const
    {
        return GetRegistryLayer(LayerRegistryEnum::NeighborOptimize, name);
    }
    CMapLayerBase* GetCellLayerVariant(const CString& name) const
    {
        return GetRegistryLayer(LayerRegistryEnum::CellVariant, name);
    }
    CMapLayerBase* GetCoverageLayer(const CString& name) const
    {
        return GetRegistryLayer(LayerRegistryEnum::Coverage, name);
    }
    CMapLayerBase* GetAutoCoverLayer(const CString& name) const
    {
        return GetRegistryLayer(LayerRegistryEnum::AutoCover, name);
    }

    // The observer of the layer under the name in that registry; NULL when absent and for the
    // registries whose observers the host does not get (their rows, LayerRegistries.h).
    [[nodiscard]] IObserver* GetRegistryObserver(LayerRegistryEnum registry, const CString& name) const;
    IObserver* GetIELayerObserver(const CString& name) const
    {
        return GetRegistryObserver(LayerRegistryEnum::IE, name);
    }
    IObserver* GetEventLayerObserver(const CString& name) const
    {
        return GetRegistryObserver(LayerRegistryEnum::Event, name);
    }
    IObserver* GetCellLayerObserver(const CString& name) const
    {
        return GetRegistryObserver(LayerRegistryEnum::Cell, name);
    }
    IObserver* GetSiteValueLayerObserver(const CString& name) const
    {
        return GetRegistryObserver(LayerRegistryEnum::SiteValue, name);
    }
    IObserver* GetCellCheckLayerObserver(const CString& name) const
    {
        return GetRegistryObserver(LayerRegistryEnum::CellCheck, name);
    }
    IObserver* GetMarkLayerObserver(const CString& name) const
    {
        return GetRegistryObserver(LayerRegistryEnum::Mark, name);
    }
    IObserver* GetNeighborAdviceLayerObserver(const CString& name) const
    {
        return GetRegistryObserver(LayerRegistryEnum::NeighborAdvice, name);
    }
    IObserver* GetNeighborOptimizeLayerObserver(const CString& name) const
    {
        return GetRegistryObserver(LayerRegistryEnum::NeighborOptimize, name);
    }
    IObserver* GetNetLineLayerObserver(const CString& name) const
    {
        return GetRegistryObserver(LayerRegistryEnum::NetLine, name);
    }
    IObserver* GetCoverageLayerObserver(const CString& name) const
    {
        return GetRegistryObserver(LayerRegistryEnum::Coverage, name);
    }
    IObserver* GetAutoCoverLayerObserver(const CString& name) const
    {
        return GetRegistryObserver(LayerRegistryEnum::AutoCover, name);
    }

    // The registry is not empty.
    [[nodiscard]] BOOL HasIELayer() const;
    [[nodiscard]] BOOL HasEventLayer() const;
    [[nodiscard]] BOOL HasNetLineLayer() const;
    [[nodiscard]] BOOL HasNeighborOptimizeLayer() const;
    [[nodiscard]] BOOL HasAutoCoverLayer() const;
    // The names of the map's layers (map order) that are data, respectively analysis, layers.
    [[nodiscard]] std::vector<CString> GetDataLayerNames();
    [[nodiscard]] std::vector<CString> GetAnalysisLayerNames();
    // Appends every coverage zone layer, in name order.
    void GetCoverZoneLayers(std::vector<CMapLayerBase*>& layers) const;
    // The name last given to a neighbour optimisation layer the factory was asked for.
    [[nodiscard]] CString GetNeighborOptimizeLayerName() const { return m_strNeighborOptimizeLayer; }
    [[nodiscard]] ISubject* GetNeighborOptimizeSubject() override;
    // The layer that last followed a selection; while there is none, the first IE layer by name.
    [[nodiscard]] CString GetCurLayerName() const override;
    void SetCurLayerName(const CString& name) override { m_strCurLayerName = name; }

    // ---- the map control's layers ------------------------------------------------------------

    // A vector or image layer of that name is on the map control.
    BOOL IsLayerInMap(CString name) override;
    // Names of the control's layers in map order (index 0 first).
    std::vector<CString> GetMapLayerNames() override;
    [[nodiscard]] int GetMapLayerCount();
    // The name of the layer at index; empty outside the collection.
    [[nodiscard]] CString GetMapLayerName(int index);
    // Index of the first layer (vector or image) of that name; -1 when none.
    [[nodiscard]] int GetMapLayerIndex(const CString& name);
    // The first vector layer of that name on the control; empty when there is none.
    moLib::CMoMapLayer GetMapLayer(CString name) override;
    // The first image layer of that name on the control; empty when there is none.
    [[nodiscard]] moLib::CMoImageLayer GetImageLayer(const CString& name);
    // A vector layer of that name is on the control (image layers do not count).
    [[nodiscard]] BOOL IsMapLayerOnMap(const CString& name);
    // The map control drops the first layer of that name.
    void RemoveMapLayer(CString name) override;
    // Shows or hides the vector layer of that name, else the image layer of that name, and stores
    // the visibility in its setting; the project counts as modified, also when nothing was found.
    // Called from another thread, it is queued to the user-interface thread (and dropped when the
    // manager is gone by then).
    void SetLayerVisible(const CString& name, BOOL visible, BOOL refresh);
    // The stored setting's visibility; 0 without a setting.
    [[nodiscard]] static BOOL IsLayerVisibleInSetting(const CString& name);
    // The check box of the layer's legend group.
    void SetLegendCheck(const CString& name, BOOL check);
    // Shows the named layer alone among the IE, event, coverage, cell check, neighbour advice,
    // neighbour optimisation, coverage zone and automatic coverage layers (show 1), or hides it and
    // shows those others (show 0); the other kinds stay as they are.
    void HideOtherLayers(const CString& name, BOOL show);
    // The position of the first (anchor) or last (end) feature of a data or coverage layer of
    // points or polygons (a polygon by its centroid); FALSE for any other layer or no features.
    BOOL GetLayerAnchorPoint(const CString& name, float& x, float& y);
    BOOL GetLayerEndPoint(const CString& name, float& x, float& y);
    // Removes the tracking layer's first event of that tag, if any.
    void RemoveTrackingEvent(const CString& tag);

    // ---- extent ------------------------------------------------------------------------------

    // Brings the layer of that name into view, then redraws the map: the view keeps its size and
    // is centred on the layer, growing only as far as a vector layer's features with a margin of
    // a tenth need (a picture is only centred; one whose file is gone is removed, with a message).
    // While extending is switched off only redraws.
    void ExtendExtentToLayer(CString name) override;
    // The neighbour tools switch extending off around their edits.
    void SetExtendExtent(BOOL extend) { m_bExtendExtent = extend ? 1 : 0; }
    // Shows the layer of that name: a cell check layer by its selected cell (the one-way
    // neighbours by their own zoom), a vector layer by its features with a margin of a tenth of
    // the larger side, an image layer by its picture (an image whose file is gone is removed, with
    // a message).
    void ZoomToLayer(const CString& name) override;
    // Shows the named layer's extent widened to take in a cell's drawn shape, with a margin.
    void ZoomToCell(const CString& name, int ci, int lac);
    // The same with the extents of the shapes that are not empty; a layer without features only
    // redraws the map.
    void ZoomToLayerWith(const CString& name, const std::vector<moLib::CMoShape>& shapes) override;

    // ---- files -------------------------------------------------------------------------------

    // GetMapFolder and ShapeFilesExist come from LayerManagerServices.
    // The files of the vector layer of that name hold every change of its records: no write of
    // them failed since (a name without a vector layer has nothing to write). Waits for the
    // layer's files (WaitForLayerFiles).
    [[nodiscard]] BOOL IsLayerWritten(const CString& name);
    // Waits until a write of the layer's files in the background has ended, and tells a failure
    // that nobody was told of yet. Whatever reads, copies, deletes or changes the files of a shown
    // layer calls it first.
    void WaitForLayerFiles(const CString& name);
    // The saved project records the layer of that name with its files: it was reopened from the
    // project (NoteLayerReopened) or saved with the window (TakeLayersToSave) since its files were
    // made. A write that fails leaves its files as they were, and the project goes on recording it.
    [[nodiscard]] bool IsLayerSaved(const CString& name) const override;
    // A layer of the saved project is on the map again: it is a saved layer.
    void NoteLayerReopened(const CString& name);
    // The layers the window's saved state lists, in map order: those whose files hold what they
    // show (IsLayerWritten), and the saved layers whose files kept what they held when a write
    // failed; from now on all of them are saved layers. A layer never saved whose files lack what
    // it shows is left out: it would come back as something else.
    std::vector<CString> TakeLayersToSave();
    // Every layer of the map is written (IsLayerWritten).
    [[nodiscard]] BOOL AreAllLayersWritten();
    // Deletes the files of the shapefile set of a ".shp" path in the map folder that exist (with
    // the .prj and .cpg written beside them); a path elsewhere deletes nothing, and a file that
    // cannot be deleted is left.
    static void DeleteShapeFiles(const CString& path);
    // The shapefile path recorded for the layer when it was created or opened; empty when none.
    [[nodiscard]] CString GetLayerFilePath(const CString& name) const;
    // Copies the layer's shapefile set in the map folder (with its .prj and .cpg) to the
    // destination's base name; an existing set there is replaced only with overwrite, and so that
    // the destination holds the whole old set or the whole new one. TRUE when the set is there
    // (the layer's own files need no copy); FALSE, with a message and the destination as it was,
    // when it cannot be.
    BOOL ExportLayerToShapefile(CMapLayerBase* layer, CString destination, BOOL overwrite);
    // ExportLayerToShapefile of the layer of that name without its message: empty when done, else
    // why not.
    [[nodiscard]] CString CopyLayerFiles(const CString& name, const CString& destination, BOOL overwrite);
    // The MapInfo export is not offered: FALSE, with a message saying so, and nothing is written.
    BOOL ExportLayerToTab(CMapLayerBase* layer, CString destination, BOOL overwrite);

    // ---- streams -----------------------------------------------------------------------------

    // The current stream: fixed to the host's active stream by the first call that finds none.
    [[nodiscard]] CString GetStreamName() override;
    void SetStreamName(const CString& name) override { m_strStreamName = name; }
    // The protocol of a host stream: 1 "TD-SCDMA", 2 "GSM", 7 "LTE", 3 "DOUBLEPROTOCOL", else 0.
    [[nodiscard]] int GetStreamProtocol(const CString& streamName);
    // Of the visible IE (event) layers whose name's stream part is the current stream, the one
    // with the smallest offset, the higher on the map among equal ones; empty when none and while
    // there is no current stream.
    [[nodiscard]] CString GetStreamIELayerName() override;
    [[nodiscard]] CString GetStreamEventLayerName() override;

    // ---- cells -------------------------------------------------------------------------------

    // The stored visibility of the first cell layer by name ending in "Cell" (1) or "Cell_GSM" (2).
    [[nodiscard]] BOOL IsCellLayerVisible(int protocol) override;
    // A cell layer of that protocol is registered (3: any).
    [[nodiscard]] BOOL HasCellLayer(int protocol);
    [[nodiscard]] CCellLayer* GetCellLayerByProtocol(int protocol);
    // The visible cell layer with the smallest stored index; NULL when none is visible.
    [[nodiscard]] CCellLayer* GetTopCellLayer();
    // The visible cell layer with the smallest stored index that holds the cell; NULL when none.
    [[nodiscard]] CCellLayer* FindCellLayer(int ci, int lac);
    // The cell's point on the first visible cell layer by name that holds it; empty when none.
    // The area code comes first here and in GetCellProtocolType.
    [[nodiscard]] moLib::CMoPoint FindCellShape(int lac, int ci) override;
    // The protocol of that layer; 0 when none holds the cell.
    [[nodiscard]] int GetCellProtocolType(int lac, int ci);
    // The cell's sector on the visible cell layer with the smallest stored index (GetTopCellLayer);
    // empty when it does not hold the cell or no cell layer is visible.
    [[nodiscard]] moLib::CMoShape GetTopCellSector(int ci, int lac) override;

    // ---- cell services (CMapMgrCellServices.cpp) ----------------------------------------------

    // The lines from the current stream's samples that the cell serves (that hear it as a
    // neighbour), appended by the stream's IE layer; FALSE, lines untouched, when there is none.
    BOOL GetStreamCellLines(int ci, int lac, std::vector<CellLineRecord>& lines) override;
    BOOL FindStreamCells(int ci, int lac, std::vector<CellLineRecord>& lines) override;
    // Every registered layer drops the lines it keeps per cell or sample.
    void RemoveAllLineCell() override;
    // The cells whose drawn sector holds the map point, in record order, from the first layer by
    // map order that is a visible cell layer by its setting (name not starting with "~") and has
    // any there: (CI, LAC) on GSM layers, (CellSynIndex, -255) on WCDMA and CDMA layers, (CI,
    // -255) on the others. Empty when none holds the point. protocol, when given, receives the
    // protocol of that layer, by which its keys are to be looked up.
    [[nodiscard]] std::vector<CellKey> GetCellsAtPoint(double x, double y, int* protocol = nullptr);
    // The names of the cell layers (type 3), in name order.
    [[nodiscard]] std::vector<CString> GetCellLayerNames() const;
    // The site radius of the data layer of that name when it is a cell layer (or stands on one,
    // CCellLayer::GetBSRadius); none for another name.
    [[nodiscard]] std::optional<int> GetCellLayerRadius(const CString& name) const;
    // Gives that layer a new site radius (CCellLayer::SetBSRadius); FALSE for another name and
    // when the layer keeps its old radius.
    BOOL SetCellLayerRadius(const CString& name, int radius);

    // ---- coverage analyses (CMapMgrCoverage.cpp) -----------------------------------------------

    // The coverage analysis of type (10 to 15) over the current stream in the layer that
    // ConstructLayerName names for the window, stream and type, made when missing and loaded
    // again otherwise, then shown alone among the analysis layers. The layer's name; empty when
    // there is no current stream or the analysis is refused (a message says why).
    CString ShowStreamCoverage(MapLayerTypeEnum type);
    // The same for the coverage of one cell (types 9, 17, 18): the cell becomes the layer's
    // choice, or is added to it while Ctrl is held.
    CString ShowCellCoverage(MapLayerTypeEnum type, int ci, int lac);
    void ShowFirstCellCover() { ShowStreamCoverage(MapLayerStrongestCellCoverage); }
    void ShowSecondCellCover() { ShowStreamCoverage(MapLayerSecondCellCoverage); }
    void ShowValidCellCount() { ShowStreamCoverage(MapLayerValidCellCoverage); }
    void ShowBreakAngle() { ShowStreamCoverage(MapLayerOverAngleCoverage); }
    void ShowExceedCoverage() { ShowStreamCoverage(MapLayerOverDistanceCoverage); }
    void ShowNoMainServCell() { ShowStreamCoverage(MapLayerNoDominantCellCoverage); }
    void ShowSingleCellCoverage(int ci, int lac) { ShowCellCoverage(MapLayerSingleCellCoverage, ci, lac); }
    void ShowScannerCellCoverage(int ci, int lac) { ShowCellCoverage(MapLayerScannerCellCover, ci, lac); }
    void ShowScannerCellOverCoverage(int ci, int lac) { ShowCellCoverage(MapLayerScannerCellOverCover, ci, lac); }
    // The host knows the stream and its network has none of the fields the coverage analyses
    // read (WCDMA, CDMA, a dual-protocol stream), so that every analysis would be refused.
    [[nodiscard]] BOOL IsStreamWithoutCoverageFields(const CString& streamName);
    // The CIs of the cells of the cell's site (same site name and position), in the database's
    // order; empty when the cell is not found.
    [[nodiscard]] std::vector<int> GetSiteCells(int ci);
    // Judges the antenna directions of the cell's site from the current stream, with the wait
    // cursor: the antenna tool draws the judged directions from the site and the result dialog
    // shows the rows. Refused with "目前该功能仅针对三扇区的TD小区" unless the site has exactly three
    // cells; nothing without a current stream; the judgement's own refusals (a stream that is no
    // outdoor TD-SCDMA drive, too few sectors with samples) are told by it. The LAC is not used.
    void JudgeAntennaAngle(int ci, int lac);

    // ---- selections --------------------------------------------------------------------------

    // The select tool's selection of a layer, once the tool exists: cleared, read (with the
    // tool's select mode) and replaced. Without the tool nothing is selected: NULL and 0.
    void ClearLayerSelection(CString name) override;
    LPDISPATCH GetSelectedRecords(CString name, int* selectMode) override;
    BOOL SetSelectedRecords(const CString& name, LPDISPATCH records) override;

    // ---- settings ----------------------------------------------------------------------------

    // Stores the default setting of a layer on the map that has none, chosen by the registry of
    // its object (a layer in no registry gets the plain defaults). An existing setting is kept.
    void EnsureLayerSetting(const CString& name, MapLayerTypeEnum type);
    // Stores the default setting of the image layer of that name when it has none (no value
    // classes, white, not selectable, its visibility on the map); 1 when stored, else 0. The file
    // openers call it for every image they add.
    int InitImageLayerSetting(const CString& name, MapLayerTypeEnum type);
    // Brings the layer in line with its stored setting: labels, selectable flag, offset,
    // visibility. Nothing without a setting; the map is not redrawn.
    void ApplyLayerSetting(CString name) override;
    // ApplyLayerSetting and SaveLayerIndex for every layer on the map, then a redraw.
    void ApplyAllLayerSettings();
    // The setting receives the index of the vector layer of that name (-1 for an image layer).
    void SaveLayerIndex(const CString& name);
    void SaveAllLayerIndexes();
    // Every layer's setting receives the layer's index in the map's drawing order.
    void SaveLayerOrder();
    // With automatic offsets on, the first offset step (k times the configured step) that no other
    // IE or coverage layer of the layer's stream uses; otherwise x and y stay as given.
    void CalcAutoOffset(const CString& name, double& x, double& y);

    // ---- labels and offsets ------------------------------------------------------------------

    // Stores the labelled flag and shows or hides the layer's labels with the setting's field,
    // font and colour. A label placer that cannot be made is shown and thrown (const char*).
    void ApplyLabels(const CString& name, BOOL labelled, BOOL refresh);
    // Takes the label placers off the layer's renderer: a plain layer loses its renderer, a
    // managed layer's group renderer its label placers.
    void ApplyLabelRenderer(const CString& name);
    // The layer object writes its label texts; 0 for a name that is no managed layer.
    int ApplyLayerLabels(const CString& name);
    // Moves a data or analysis layer to a new offset and reloads it from its subject; plain,
    // image and network-wide line layers and an unchanged offset are left alone.
    void SetLayerOffset(const CString& name, double x, double y);
    // Renders a managed layer again after its legend style changed, labels included.
    void RefreshLayerRenderer(const CString& name);

    // ---- refreshes ---------------------------------------------------------------------------

    // The neighbour query and code verification layers render again from their producers' data.
    void RefreshVerifyLayerRenderer();
    // Every automatic coverage layer receives the Ctrl key's state.
    void SetAutoCoverCtrlKey(BYTE pressed);
    // Every data and coverage layer on the map takes the host's line setting again.
    void RefreshLineCellSymbol();
    // rebuild: the network-wide line layer of the current stream made anew, while the system
    // state says "loading", from the lines of every stream's IE layer and event layer (the ones
    // GetStreamIELayerName and GetStreamEventLayerName name), attached to the current stream, then
    // the map redrawn (refresh) or zoomed to it; the streams that had such a layer are the set
    // GetNetLineStreams answers. Otherwise the network-wide line layers leave the map and the
    // legend (files kept) and the set is emptied.
    void RefreshLineCellLayer(BOOL rebuild, BOOL refresh);
    // The streams the network-wide line layer was last built from.
    [[nodiscard]] const std::set<CString>& GetNetLineStreams() const { return m_setNetLineStreams; }
    // Builds every log trace layer again from its log and zooms to each, with the wait cursor.
    void RefreshLogTraceLayer();
    // The trace of the log in a log trace layer named after the log's file (its name without
    // folder and extension, made safe as a file name): zoomed to when it was built, removed with
    // its files when it was not. FALSE when no trace could be shown.
    BOOL ShowLogTraceLayer(ILogFile* log);
    // The cells of a cell element query in the cell layer variant of the current stream and the
    // protocol (a name ending "-Cell", "-Cell_GSM", "-Cell_LTE", ...), fed at once; every other
    // cell and cell check layer is hidden. FALSE when no layer could be made or the subject is
    // missing.
    BOOL ShowCellElementQuery(int protocol, ISubject* subject);
    // The window's layer of that type removed with the files the factory made for it and made
    // anew, on top of the map; NULL when it cannot be made. The second argument is not used.
    CMapLayerBase* RecreateLayer(MapLayerTypeEnum type, int unused);

    // ---- opening map files -------------------------------------------------------------------

    // Opens each path in turn, a failure not stopping the others: ".shp" as a shapefile layer,
    // ".tab" (case ignored) through the MapInfo converter, anything else as a raster image. A
    // missing file is told on the host's main window; a file whose layer name (its title, an
    // image's file name) is on the map already is skipped. With atBottom new shapefile layers go
    // under the map's layers, else on top; images always go to the bottom. Answers the paths that
    // were missing or did not open, in list order (skipped ones opened before). nameTaken, when
    // given, gets the skipped paths whose name a layer from another file (or from none) has.
    std::vector<CString> OpenMapFiles(std::vector<CString> paths, BOOL atBottom,
                                      std::vector<CString>* nameTaken = nullptr);
    // Starts a batch for ArrangeOpenedLayers: the counts of opened point, line and other layers
    // go to 0 and the batch begins below the layers on the map now.
    void BeginOpenMap();
    // Sorts the shapefile layers of the batch opened at the bottom since BeginOpenMap: its point
    // layers on top (in opening order), then its lines, then its polygons (the last opened
    // highest in each), and redraws the map.
    void ArrangeOpenedLayers();
    // Opens one shapefile as a plain layer in the colour its .shx keeps (ShxLayerColour.h); a
    // .shx without one keeps the colour the map gave, one that cannot be read gives 0xFFFF. The
    // layer gets its setting (type 6) applied. 0, after a message, when the set is incomplete or
    // cannot be opened.
    BOOL AddShapefileLayer(CString path, BOOL atBottom);
    // Converts the table into shapefiles in the map folder's "MapInfo" folder (the project's, or
    // the system project's without one), never beside the table, and opens those this conversion
    // made. 0, after
    // a message saying why, when the conversion fails or makes nothing.
    BOOL OpenMapInfoFile(CString tabPath, BOOL atBottom);
    // Opens a raster image at the bottom of the map, placed by its world file, under the name
    // ConstructLayerName gives for the window and the image (a floor plan in the project's indoor
    // folder is named after its plan and floor folders, "<plan>_<floor>"). 0 when it has no
    // geo-reference, its name is on the map, or (after a message) it cannot be placed.
    BOOL AddImageLayer(CString path);
    // Makes sure an image has a world file before it opens as an image layer: an existing one is
    // kept; an indoor window writes its default; otherwise the user positions the image by control
    // points or has it placed automatically. FALSE when the image gets no world file (cancelled,
    // unreadable, a side of one pixel, points that fix no placement, a file that cannot be written).
    BOOL GeoReferenceImage(const CString& imagePath);

    // ---- network checks (CMapMgrChecks.cpp) ------------------------------------------------
    // A check fills the subject of its producer (one per producer and protocol, the manager's)
    // through the data mapper and shows it in the check layer of its type, which becomes the only
    // analysis layer shown, on top of the map.

    // The producer's subject for the protocol (1, 2 or 7), emptied and filled again for the cell
    // (CI, LAC; -255 for the whole network). NULL for another protocol, a name that is none of the
    // producers (checks/NetworkProducers.h), without a project database, and, with the message
    // "该功能目前不支持LTE小区!", for LTE cells, which have neither neighbour relations in the
    // project nor the TD-SCDMA channels and codes of the code plan checks.
    ISubject* RunNetworkProducer(int protocol, const CString& producer, int ci, int lac);
    // The subject fed into the check layer of that type named for the window and the current
    // stream (GSM neighbour checks suffixed "_GSM"), made when missing and put on top, with its
    // selected cell; the other analysis layers are hidden. A code verification then shows its
    // circles (CCodeVerifyLayer::GetCheckExtent) with a margin, the full extent taking them in.
    // NULL when refused ("该功能目前不支持GSM小区!" for a GSM check that only TD-SCDMA cells have)
    // or when the layer cannot be made.
    CCellCheckLayer* ShowCheckLayer(int protocol, MapLayerTypeEnum type, ISubject* subject, int ci, int lac);
    // The commands, each with the wait cursor. The network-wide ones check the cells of the top
    // cell layer (GetTopCellLayer), the others those of the layer of the chosen cell (FindCellLayer);
    // without such a layer nothing happens.
    void VerifyLonelyCells();
    void VerifyUnilateralNeighbours();
    void QueryNeighbourCells(int ci, int lac);
    void VerifyTDGSMNeighbourCells(int ci);
    void QueryTDGSMNeighbourCells();
    void QueryFreqAndCPI();
    void VerifyFreqAndCPI(int ci, int lac);
    void QueryFreqAndDownCPI();
    void VerifyFreqAndDownCPI(int ci, int lac);
    void QueryFreqAndCustomCPI();
    void VerifyFreqAndCustomCPI(int ci, int lac);
    void QuerySameCode();
    void VerifySameCode(int ci, int lac);
    // The neighbour advice of a TD-SCDMA cell (refused for GSM cells with "该功能目前不支持GSM小
    // 区!"), on its layer made when missing, the map on the cell; the hand edit of an advice of
    // the serving cell firstCI on the current stream's advice layer, which then shows it, logged
    // as a change of the relation (withdrawn: deleted, added by hand: added).
    void OptimizeNeighbours(int ci, int lac);
    void EditNeighborAdvice(int firstCI, int ci, int lac);
    // The cell modification dialog for the cells of the first cell's layer.
    void ModifyCells(const std::vector<CellKey>& cells);
    // The code checks whose isolation distances changed (bits 1 same code, 2 same Sync_dl, 4 same
    // custom code group; any other value none) are loaded again with the new distances.
    void RespondOptionForFreqCodeLayer(int changed);
    // The map's layers named as TD-to-GSM checks, in map order.
    void GetTDGSMLayerNames(std::vector<CString>& names);
    // The TD-SCDMA and GSM subjects of the two TD-to-GSM producers go (released to the mapper first).
    void ReleaseTDGSMSubjects();
    // The subject of the producer for the protocol; NULL while none was made.
    [[nodiscard]] ISubject* GetProducerSubject(int protocol, const CString& producer) const;

    // ---- picks and neighbour edits of the verify tools (CMapMgrPicks.cpp, CMapMgrNeighbours.cpp)
    // Picks search the map's layers in index order (index 0 first) that are vector layers named
    // without a leading "~" and have a stored setting; "创建点失败！" when no point can be made.

    // which 1: TD-SCDMA cell layers (no "_GSM" in the name), 2: GSM ones, the first with a hit;
    // 3: the hits of every cell layer. (CI, LAC) on GSM layers, (CI, -255) on the others.
    [[nodiscard]] std::vector<CellKey> GetCellsAtPointByProtocol(double x, double y, int which);
    // At most one cell: mode 1 the TD-SCDMA cell, 2 the GSM cell, the one the TD-to-GSM check
    // layers show under the point when they show one.
    [[nodiscard]] std::vector<CellKey> GetTDGSMCellsAtPoint(double x, double y, int mode);
    // The cells of the visible code verification layer of that type (28, 29, 32, 34) that has a
    // selected cell and a cell under the point: nearest to the selected cell first, then the
    // clicked cell. Empty for another type or without such a layer.
    [[nodiscard]] std::vector<CellKey> GetCodeVerifyCellsAtPoint(double x, double y, MapLayerTypeEnum type);
    // 0 when the neighbour optimisation's first TD-SCDMA or GSM advice is TD-SCDMA, 1 when GSM;
    // -1 without such an advice.
    [[nodiscard]] int GetAdviceProtocolType();
    // Adds the relation from cell 1 to cell 2 when it does not exist, else deletes it; nothing for
    // one cell twice, an unknown end, a TD-SCDMA cell with a GSM one or cells of two networks.
    void ToggleNeighbour(int ci1, int ci2, int lac1, int lac2);
    void ToggleTDGSMNeighbour(int tdCI, int gsmCI, int gsmLAC);
    // The data mapper's edit of the relation (kind 51 for GSM, else 21); when it was made, the
    // change is logged and the subjects of the checks of neighbour relations of the protocol tell
    // their observers, once each (a subject already telling them drops it).
    void AddNeighbour(int ci1, int ci2, int lac1, int lac2, int protocol);
    void DeleteNeighbour(int ci1, int ci2, int lac1, int lac2, int protocol);
    // The GSM neighbour of a TD-SCDMA cell (kind 31); logged with protocol 3.
    void AddTDGSMNeighbour(int tdCI, int gsmCI, int gsmLAC);
    void DeleteTDGSMNeighbour(int tdCI, int gsmCI, int gsmLAC);

    // ---- the neighbour modification log (CMapMgrNeighbours.cpp) --------------------------
    // An entry equal to one already logged (protocol, CIs and LACs; not the action) takes that
    // one out: a change undone leaves no trace. Else it is appended.
    void LogNeighbourChange(const NCellModifyRecord& record);
    // The log dialog, modally, when the log is not empty.
    void ShowNCellModifyLog();
    void ClearNCellModifyLog();
    [[nodiscard]] const std::vector<NCellModifyRecord>& GetNCellModifyLog() const { return m_vecNCellModify; }

    // What the producer observers tell the manager; virtual so that a stand-in manager can hear
    // them. A producer's subject changed: the check layers of that protocol fed by it are filled
    // again for their own cells (their observers load them afterwards).
    virtual void OnProducerUpdate(CString producerName, int kind);
    // The neighbour relations changed while an advice layer shows: the host makes the neighbour
    // optimisation of the optimisation layer's stream anew, which the layer then shows.
    virtual void RefreshNeighborOptimizeLayer();
    // The neighbour advice registry is not empty.
    virtual BOOL HasNeighborAdviceLayer();

protected:
    // A new object of the type's class; null for a type without one. Virtual so that a test
    // manager can make layers of its own classes.
    virtual std::unique_ptr<CMapLayerBase> MakeLayerObject(MapLayerTypeEnum type);

private:
    using Registry = std::map<CString, std::unique_ptr<CMapLayerBase>>;

    [[nodiscard]] Registry& RegistryOf(LayerRegistryEnum registry);
    [[nodiscard]] const Registry& RegistryOf(LayerRegistryEnum registry) const;
    // The object under the name in the first of the registries that holds it; NULL when none.
    [[nodiscard]] CMapLayerBase* FindIn(std::span<const LayerRegistryEnum> order, const CString& name) const;
    // The name is registered in a registry of that group.
    [[nodiscard]] BOOL IsInGroup(LayerGroupEnum group, const CString& name) const;
    // The names of the map's layers that satisfy the predicate, in map order.
    [[nodiscard]] std::vector<CString> MapLayerNamesWhere(const std::function<bool(const CString&)>& keep);
    // The legend pane; NULL once the view's window is gone (the pane may be gone with it).
    [[nodiscard]] CLegendView* GetLegend() const;
    // The title of the view's frame, the window part of the names of the layers made for it.
    [[nodiscard]] CString GetWindowTitle() const;
    // Whether taking a layer away drops its stored setting: the user's removal does; a closing
    // window and the emptied registries keep what the user set for the layer's next showing.
    enum class SettingFate { Drop, Keep };
    // RemoveLayer with the setting's fate.
    BOOL TakeLayerAway(const CString& name, BOOL deleteFiles, SettingFate fate);
    // UnregisterLayer with the fate of the settings of the layers that go with this one.
    void Unregister(const CString& name, SettingFate fate);
    // The recorded shapefile of the layer is forgotten and, when asked and the factory made it,
    // deleted.
    void ForgetLayerFiles(const CString& name, BOOL deleteFiles);
    // RemoveLayerWithLegend with the setting's fate; name is a copy, as the registry key it may
    // come from goes with the layer.
    BOOL TakeLayerAwayWithLegend(CString name, SettingFate fate);
    // A saved layer of an analysis kind whose file was opened again as a plain map layer (no object,
    // its stored setting of type) goes with its legend group, the setting kept, so that a new run
    // of the analysis makes the layer of its kind in its stead; whether it went.
    bool TakeAwayReopenedPlainLayer(const CString& name, MapLayerTypeEnum type);
    // The layer object of the type over the complete set at sourcePath, registered with its
    // setting and the setting's offset, without its legend group; null (nothing kept) when the
    // name is on the map, the set is incomplete, the type has no class or the file cannot be opened.
    CMapLayerBase* OpenLayerOverFile(const CString& name, MapLayerTypeEnum type, const CString& sourcePath);
    // A data or an analysis layer.
    [[nodiscard]] bool IsManagedLayer(const CString& name) const;
    // The point of a pick; empty after "创建点失败！" when it cannot be made.
    [[nodiscard]] moLib::CMoPoint PickPoint(double x, double y);
    // A message box under the product caption, owned by the application's main window (the view
    // without one).
    int TellOnMainWindow(const CString& text, UINT type);
    // The network check command of the layer type (CMapMgrChecks.cpp) run for the chosen cell.
    void RunCheckCommand(MapLayerTypeEnum type, int ci, int lac);
    // The relation edits of the neighbour tools with their action (0 add, 1 delete).
    void EditNeighbour(int action, int ci1, int ci2, int lac1, int lac2, int protocol);
    void EditTDGSMNeighbour(int action, int tdCI, int gsmCI, int gsmLAC);
    // The object of a data layer (GetLayer), else of an analysis layer; NULL for others.
    [[nodiscard]] CMapLayerBase* GetManagedLayer(const CString& name) const;
    // GetStreamIELayerName over the registry.
    [[nodiscard]] CString StreamLayerName(LayerRegistryEnum registry);
    // The cell layers in name order (objects that are no cell layer are skipped).
    [[nodiscard]] std::vector<CCellLayer*> CellLayers() const;
    // The current tool is a cell verification tool of the list: the view goes back to the select
    // tool.
    void EndCellToolIf(std::initializer_list<const char*> tools);
    // The select tool once the tool manager made it; NULL before.
    [[nodiscard]] CMoToolSelect* GetSelectTool() const;
    // Position of the first or last feature (see GetLayerAnchorPoint).
    BOOL GetLayerFeaturePoint(const CString& name, bool last, float& x, float& y);
    // The vector layer of that name widened by a tenth of its larger side; empty when there is
    // no such layer or it has no extent.
    [[nodiscard]] moLib::CMoRectangle ZoomExtentOf(const CString& name);
    // The picture's extent of the image layer of that name; empty when there is none. A picture
    // whose file is gone is told and its layer removed with its legend group.
    [[nodiscard]] moLib::CMoRectangle PictureExtentOf(const CString& name);
    // The current stream when a coverage analysis of type may run on it; null, after a message
    // why when there is one to give, when it may not.
    IDataStream* CoverageStream(MapLayerTypeEnum type);
    // The layer of that type for the current stream fed from the stream's samples (the cell, when
    // given, handed to it first) and shown alone among the analysis layers; its name.
    CString FeedCoverageLayer(MapLayerTypeEnum type, IDataStream& stream, const std::optional<CellKey>& cell);

    // Default setting makers, one per kind; 1 when a setting was stored, 0 when a guard failed.
    int InitPlainLayerSetting(const CString& name, MapLayerTypeEnum type);
    int InitNetLineLayerSetting(const CString& name, MapLayerTypeEnum type);
    int InitNeighborOptimizeLayerSetting(const CString& name, MapLayerTypeEnum type);
    int InitLogTraceLayerSetting(const CString& name, MapLayerTypeEnum type);
    int InitCoverageLayerSetting(const CString& name, MapLayerTypeEnum type);
    int InitCoverZoneLayerSetting(const CString& name, MapLayerTypeEnum type);
    int InitEventLayerSetting(const CString& name, MapLayerTypeEnum type);
    int InitMarkLayerSetting(const CString& name, MapLayerTypeEnum type);
    int InitIELayerSetting(const CString& name, MapLayerTypeEnum type);
    int InitCellLayerSetting(const CString& name, MapLayerTypeEnum type);
    int InitSiteValueLayerSetting(const CString& name, MapLayerTypeEnum type);
    int InitCheckLayerSetting(const CString& name, MapLayerTypeEnum type);
    int InitNeighborAdviceLayerSetting(const CString& name, MapLayerTypeEnum type);
    int InitAutoCoverLayerSetting(const CString& name, MapLayerTypeEnum type);
    // StoreNewLayerSetting with the map layer's visibility and symbol colour; 0 and nothing stored
    // when the layer is not on the map or its map layer is empty.
    int MakeLayerSetting(const CString& name, MapLayerTypeEnum type, bool saveIndexes,
                         const std::function<void(CMapLayerSetting&)>& fill);
    // Stores a setting of the layer made from the name and type, the visibility, the common
    // marker, what fill sets and the layer's file path; then, when asked, every layer's index.
    // 0 and nothing stored when the layer has a setting already.
    int StoreNewLayerSetting(const CString& name, MapLayerTypeEnum type, BOOL visible, bool saveIndexes,
                             const std::function<void(CMapLayerSetting&)>& fill);
    // The makers of the coverage, coverage zone and neighbour optimisation layers: colour classes
    // by the registry object's value field, sizes by its second field.
    int InitValueFieldLayerSetting(LayerRegistryEnum registry, const CString& name, MapLayerTypeEnum type);

    // A write in the background that failed is told as soon as it has ended.
    void TellFailedWrites();
    // When the files of the vector layer of that name could not be written as it was opened
    // (their folder or file is read-only), the user is told that the layer keeps what it shows;
    // whether so.
    bool TellFilesReadOnly(const CString& name);
    // A saved layer of an analysis kind that the project reopened as a plain map layer (no
    // object, its stored setting of type): TakeAwayReopenedPlainLayer would take it away.
    [[nodiscard]] bool IsReopenedPlainLayer(const CString& name, MapLayerTypeEnum type) const;

    CGeopane* m_pOwner;
    std::array<Registry, kLayerRegistryCount> m_registries;
    std::unique_ptr<moLib::SetWriteWatch> m_writeWatch;
    // The file of every layer that the factories added or that was opened from a map file, by
    // layer name.
    std::map<CString, CString> m_mapLayerFile;
    // The layers whose shapefile sets CreateLayer made in the map folder: the only sets the
    // manager ever deletes.
    std::set<CString> m_setMadeLayerFiles;
    // The layers the saved project records with their files (IsLayerSaved).
    std::set<CString> m_setSavedLayers;
    CString m_strStreamName;
    std::set<CString> m_setNetLineStreams;
    // Kinds TDSCDMA, GSM and LTE, in that order.
    std::array<std::unique_ptr<CMapMgrObserver>, 3> m_producerObservers;
    // The network checks' subjects by producer name, of the same three protocols in that order.
    std::array<std::map<CString, std::unique_ptr<ISubject>>, 3> m_producerSubjects;
    std::vector<NCellModifyRecord> m_vecNCellModify;
    CString m_strCurLayerName;
    CString m_strNeighborOptimizeLayer;
    // While 0 a layer's closing ExtendExtentToLayer only redraws the map.
    BYTE m_bExtendExtent = 1;
    // The shapefile layers opened since BeginOpenMap by kind, and the map's layer count then.
    int m_nOpenPointLayers = 0;
    int m_nOpenLineLayers = 0;
    int m_nOpenOtherLayers = 0;
    int m_nOpenBase = 0;
    CMapInfoConverter m_mapInfoConverter;
    // Work queued from other threads reaches the manager only while this lives.
    std::shared_ptr<CMapMgr*> m_pSelf = std::make_shared<CMapMgr*>(this);
};
