#pragma once
// What a layer asks of the layer manager of its window: its map layer and that layer's
// selection, the map's layers and extent, the current stream and its layers, the cells its lines
// go to and the lines of a cell, and the map folder. The manager (mapmgr/CMapMgr) implements it,
// so that the layers stand below the manager without including it; CMapMgr says what each does.

#include "afx/core/CString.h"
#include "afx/core/Types.h"
#include "layers/CellLineRecord.h"
#include "molib/data/wrappers/CMoMapLayer.h"
#include "molib/geometry/CMoPoint.h"
#include "molib/geometry/CMoShape.h"

#include <vector>

class ISubject;

class LayerManagerServices {
public:
    // The map layers.
    virtual BOOL IsLayerInMap(CString name) = 0;
    virtual std::vector<CString> GetMapLayerNames() = 0;
    virtual moLib::CMoMapLayer GetMapLayer(CString name) = 0;
    virtual void RemoveMapLayer(CString name) = 0;
    virtual void ExtendExtentToLayer(CString name) = 0;
    virtual void ZoomToLayer(const CString& name) = 0;
    virtual void ZoomToLayerWith(const CString& name, const std::vector<moLib::CMoShape>& shapes) = 0;
    virtual void ApplyLayerSetting(CString name) = 0;
    [[nodiscard]] virtual BOOL IsCellLayer(const CString& name) const = 0;

    // Selections and the layer that last followed one.
    virtual void ClearLayerSelection(CString name) = 0;
    virtual LPDISPATCH GetSelectedRecords(CString name, int* selectMode) = 0;
    virtual BOOL SetSelectedRecords(const CString& name, LPDISPATCH records) = 0;
    [[nodiscard]] virtual CString GetCurLayerName() const = 0;
    virtual void SetCurLayerName(const CString& name) = 0;

    // The current stream and its layers.
    [[nodiscard]] virtual CString GetStreamName() = 0;
    virtual void SetStreamName(const CString& name) = 0;
    [[nodiscard]] virtual CString GetStreamIELayerName() = 0;
    [[nodiscard]] virtual CString GetStreamEventLayerName() = 0;
    // The subject that feeds the neighbour optimisation layer; null without that layer or subject.
    [[nodiscard]] virtual ISubject* GetNeighborOptimizeSubject() = 0;

    // Cells and lines.
    [[nodiscard]] virtual BOOL IsCellLayerVisible(int protocol) = 0;
    [[nodiscard]] virtual moLib::CMoPoint FindCellShape(int lac, int ci) = 0;
    [[nodiscard]] virtual moLib::CMoShape GetTopCellSector(int ci, int lac) = 0;
    virtual BOOL GetStreamCellLines(int ci, int lac, std::vector<CellLineRecord>& lines) = 0;
    virtual BOOL FindStreamCells(int ci, int lac, std::vector<CellLineRecord>& lines) = 0;
    virtual void RemoveAllLineCell() = 0;

    // The layer's files are the ones the saved project records for it.
    [[nodiscard]] virtual bool IsLayerSaved(const CString& name) const = 0;

    // The map folder with a trailing "/": "Map" in the project folder, or in the system project's
    // folder (the user's own) when no project is open; made when missing. The first time in the
    // process, what writers that died left there is cleared up (ShapefileFolderRecovery.h).
    static CString GetMapFolder();
    // The .shp, .shx and .dbf of the path all exist (the siblings in the case of the .shp, else
    // in the other case).
    static BOOL ShapeFilesExist(CString path);

protected:
    ~LayerManagerServices() = default;
};
