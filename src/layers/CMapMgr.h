#pragma once
// The view's layer manager: owns every layer object of one map window, keeps them by name in
// registries by kind, creates them by layer type and answers the host's observer requests.

#include "afx/core/CString.h"
#include "cells/ProtocolTypeEnum.h"
#include "layers/MapLayerTypeEnum.h"
#include "molib/data/wrappers/CMoMapLayer.h"

#include <vector>

class CGeopane;
class IObserver;

class CMapMgr {
public:
    explicit CMapMgr(CGeopane* owner);
    ~CMapMgr();
    CMapMgr(const CMapMgr&) = delete;
    CMapMgr& operator=(const CMapMgr&) = delete;

    // Not built yet: no layer class exists, so nothing is created (FALSE) unless the name is on the map.
    BOOL CreateLayer(CString name, MapLayerTypeEnum type);
    // Not built yet: no layer class exists, so nothing is created (FALSE).
    BOOL CreateLayerFromFile(CString name, MapLayerTypeEnum type, CString sourcePath);
    // Not built yet: the registries stay empty, so no layer has an observer (NULL).
    IObserver* GetObserver(CString name, MapLayerTypeEnum type);

    // A vector or image layer of that name is on the map control.
    BOOL IsLayerInMap(CString name);
    // Names of the control's layers in map order (index 0 first).
    std::vector<CString> GetMapLayerNames();

    // Takes the layer off the map and out of the project's settings; always TRUE.
    BOOL RemoveLayer(CString name, BOOL deleteFiles);
    // RemoveLayer for every layer on the map, then the project counts as modified.
    void CloseAllLayers(BOOL deleteFiles);
    // Every layer's setting receives the layer's index in the map's drawing order.
    void SaveLayerOrder();
    // The map control drops the first layer of that name.
    void RemoveMapLayer(CString name);
    // Not built yet: selections come with the select tool's layer helpers; nothing is selected.
    void ClearLayerSelection(CString name);
    // Not built yet: comes with the select tool's layer helpers; nothing is selected (null).
    LPDISPATCH GetSelectedRecords(CString name, int* selectMode);
    // The first vector layer of that name on the control; empty when there is none.
    moLib::CMoMapLayer GetMapLayer(CString name);
    // Not built yet: comes with the layer settings; the stored setting is not applied.
    void ApplyLayerSetting(CString name);
    // Widens the map's extent to take in the vector layer of that name, then redraws the map.
    void ExtendExtentToLayer(CString name);
    // Shows the vector layer of that name with a margin of a tenth of its larger side. Not built
    // yet: image layers and the cell check layers' own zooms come with their layers.
    void ZoomToLayer(const CString& name);
    // The layer that last followed a selection. Not built yet: the fallback to the first IE layer
    // comes with the registries.
    CString GetCurLayerName() const { return m_strCurLayerName; }
    void SetCurLayerName(const CString& name) { m_strCurLayerName = name; }

    // The map folder with a trailing "/": "Map" in the project folder, or in the system project's
    // folder (the user's own) when no project is open; made when missing.
    static CString GetMapFolder();
    // The .shp, .shx and .dbf of the path all exist (the siblings in the case of the .shp, else
    // in the other case).
    static BOOL ShapeFilesExist(CString path);

    // Not built yet: opening map files comes with the file openers; nothing is opened.
    void OpenMapFiles(std::vector<CString> paths, BOOL atBottom);
    // Not built yet: comes with the file openers.
    void BeginOpenMap();
    // Not built yet: comes with the file openers.
    void ArrangeOpenedLayers();

    // Not built yet: comes with the layers' cell lines; no layer has line symbols.
    void RefreshLineCellSymbol();
    // Not built yet: comes with the network-wide line layer.
    void RefreshLineCellLayer(BOOL rebuild, BOOL refresh);
    // Not built yet: comes with the verification layers.
    void RefreshVerifyLayerRenderer();
    // Not built yet: comes with the layer registries.
    void RemoveAllMapLayers();
    // Not built yet: comes with the cell layers.
    void RemoveAllBSAnalyMapLayers(ProtocolTypeEnum protocol);
    // Not built yet: comes with the layers' cell lines.
    void RemoveAllLineCell();
    // Not built yet: comes with the log trace layer.
    void RefreshLogTraceLayer();
    // Not built yet: comes with the automatic coverage layers.
    void SetAutoCoverCtrlKey(int pressed);

private:
    CGeopane* m_pOwner;
    CString m_strCurLayerName;

public:
    // What the producer observers tell the manager; virtual so that a stand-in manager can hear
    // them. Not built yet: until the network analysis commands exist no check layer is fed by a
    // producer, so the first two change nothing, and there is no neighbour advice layer (FALSE).
    virtual void OnProducerUpdate(CString producerName, int kind);
    virtual void RefreshNeighbourQueryLayer();
    virtual BOOL HasNeighborAdviceLayer();
};
