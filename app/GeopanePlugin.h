#pragma once
// The map plug-in libgeopane.so loaded with dlopen: its creator and the view operations
// it exports. The library stays loaded for the rest of the process, because the
// application keeps the document template (and so the plug-in's classes) until exit.

#include <memory>
#include <string>
#include <vector>

#include "panehost/ViewEntryPoints.h"

class CViewCreator;

class GeopanePlugin {
public:
    static constexpr const char* kFileName = "libgeopane.so";

    // The first of the candidate paths that loads and exports every entry; null with the
    // reason in error (each path tried and why it failed) otherwise.
    static std::unique_ptr<GeopanePlugin> Load(const std::vector<std::string>& candidates, std::string& error);
    // The library next to the executable, then the one of the build tree.
    static std::vector<std::string> DefaultCandidates();

    ~GeopanePlugin();
    GeopanePlugin(const GeopanePlugin&) = delete;
    GeopanePlugin& operator=(const GeopanePlugin&) = delete;

    const std::string& Path() const { return m_path; }
    CViewCreator& Creator() { return *m_creator; }
    InitServiceMgrFn InitServiceMgr() const { return m_initServiceMgr; }
    OpenMapFn OpenMap() const { return m_openMap; }
    GetObserverFn GetObserver() const { return m_getObserver; }
    SaveStateFn SaveState() const { return m_saveState; }
    CreateZoneLayerFn CreateZoneLayer() const { return m_createZoneLayer; }
    ShowZoneToolbarFn ShowZoneToolbar() const { return m_showZoneToolbar; }
    ShowLogTraceFn ShowLogTrace() const { return m_showLogTrace; }
    ShowCellQueryFn ShowCellQuery() const { return m_showCellQuery; }
    ShowRouteFn ShowRoute() const { return m_showRoute; }
    PrintMapFn PrintMap() const { return m_printMap; }
    ExportMapFn ExportMap() const { return m_exportMap; }
    LayersWrittenFn LayersWritten() const { return m_layersWritten; }
    FollowActiveStreamFn FollowActiveStream() const { return m_followActiveStream; }
    ClickCellFn ClickCell() const { return m_clickCell; }
    DragOnMapFn DragOnMap() const { return m_dragOnMap; }
    BeforeCloseLogFileFn DoBeforeCloseLogFile() const { return m_beforeCloseLogFile; }
    BeforeDeleteProducerFn DoBeforeDeleteProducer() const { return m_beforeDeleteProducer; }
    ClearNCellModifyContentFn ClearNCellModifyContent() const { return m_clearNCellModifyContent; }
    RespondOptionForFreqCodeLayerFn RespondOptionForFreqCodeLayer() const { return m_respondOptionForFreqCodeLayer; }
    RemoveTDGSMDataFromMapFn RemoveTDGSMDataFromMap() const { return m_removeTDGSMDataFromMap; }
    SynSameFreqCodeToMapFn SynSameFreqCodeToMap() const { return m_synSameFreqCodeToMap; }
    InitStreamListFn InitStreamList() const { return m_initStreamList; }
    ReopenLayerFn ReopenLayer() const { return m_reopenLayer; }

private:
    GeopanePlugin() = default;

    std::string m_path;
    std::unique_ptr<CViewCreator> m_creator;
    InitServiceMgrFn m_initServiceMgr = nullptr;
    OpenMapFn m_openMap = nullptr;
    GetObserverFn m_getObserver = nullptr;
    SaveStateFn m_saveState = nullptr;
    CreateZoneLayerFn m_createZoneLayer = nullptr;
    ShowZoneToolbarFn m_showZoneToolbar = nullptr;
    ShowLogTraceFn m_showLogTrace = nullptr;
    ShowCellQueryFn m_showCellQuery = nullptr;
    ShowRouteFn m_showRoute = nullptr;
    PrintMapFn m_printMap = nullptr;
    ExportMapFn m_exportMap = nullptr;
    LayersWrittenFn m_layersWritten = nullptr;
    FollowActiveStreamFn m_followActiveStream = nullptr;
    ClickCellFn m_clickCell = nullptr;
    DragOnMapFn m_dragOnMap = nullptr;
    BeforeCloseLogFileFn m_beforeCloseLogFile = nullptr;
    BeforeDeleteProducerFn m_beforeDeleteProducer = nullptr;
    ClearNCellModifyContentFn m_clearNCellModifyContent = nullptr;
    RespondOptionForFreqCodeLayerFn m_respondOptionForFreqCodeLayer = nullptr;
    RemoveTDGSMDataFromMapFn m_removeTDGSMDataFromMap = nullptr;
    SynSameFreqCodeToMapFn m_synSameFreqCodeToMap = nullptr;
    InitStreamListFn m_initStreamList = nullptr;
    ReopenLayerFn m_reopenLayer = nullptr;
};
