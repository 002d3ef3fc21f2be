#pragma once
// The network's cells of one technology, drawn as sectors from the project's cell table: one
// polygon per cell, a wedge along the antenna's azimuth as long as the layer's site radius, a
// ring for an omnidirectional cell, a slice of the wedge for each carrier of a multi-carrier
// site. The host attaches a cell subject (the rows of the cell table) to the layer's observer;
// every update rebuilds the features, a notice of the cell-view producer rewrites one edited cell.
//
// The layer keeps what it derives from its features (the cell index, the shapes it handed out)
// only while its features stay as they were (GetFeaturesStamp): a lookup after any change of
// them, also one while a load is still adding them, derives them again. The lines to the cells
// go with every layer's after a load or an edit (CMapMgr::RemoveAllLineCell).

#include "cells/CellIndex.h"
#include "cells/CellKey.h"
#include "cells/CellLoadReport.h"
#include "cells/SectorShape.h"
#include "layers/CMapLayerBase.h"
#include "layers/FieldReadPlan.h"
#include "molib/geometry/CMoPolygon.h"
#include "molib/geometry/CMoShape.h"

#include <functional>
#include <map>
#include <span>
#include <vector>

struct CellPlacement;
class CellRowSet;
class IQueryRowReader;

class CCellLayer : public CMapLayerBase {
public:
    explicit CCellLayer(CGeopane* view);
    ~CCellLayer() override;

    // ---- loading (CCellLayerLoad.cpp) ----------------------------------------------------

    // The columns of the layer's cell table in the project database, then "CUST_LABEL"; FALSE
    // when the database or the table cannot be read.
    int BuildTableDesc() override;
    // Rebuilds every feature from the subject, then colours the cells; what could not be drawn
    // as the table says is told once (LoadCells).
    void InitData(ISubject* subject) override;
    // A cell-view producer's notice of an edited cell (change kind 1) rewrites that cell; any
    // other notice is the base's full update.
    void Update(ISubject* subject) override;
    // The feature of the subject's current record, unless its placement is unusable.
    virtual void AddCellRecord(moLib::CMoRecordset& records, moLib::CMoFields& fields, ISubject* record);
    // The record's values into the new feature's columns, by the IE kind of each column.
    virtual void SetCellFields(moLib::CMoFields& fields, const std::vector<CString>& names, ISubject* record);
    // The feature's sector from the record's beam width and the placement read last.
    virtual void CreateCellShape(moLib::CMoFields& fields, ISubject* record, double lon, double lat);
    // A field of a cell subject's current record; nonzero when it was read.
    virtual int GetRecordDouble(ISubject* record, const CString& name, double& value);
    virtual int GetRecordString(ISubject* record, const CString& name, CString& value);
    // Rewrites the feature of the cell whose CellSynIndex the subject names as changed.
    virtual void OnNetworkCellViewUpdate(ISubject* subject);
    // The progress window's text while a load adds the subject's cells: "初始化地图数据...".
    virtual const char* LoadText(ISubject* subject);

    // The sector of one cell (SectorShape.h). Throws the CString "create Polygon error!" when no
    // polygon can be made.
    static moLib::CMoPolygon BuildSectorShape(double azimuth, double lon, double lat, double beamWidth, int radius,
                                              int carrierCount, int carrierIndex);

    // The site radius in metres: the setting's (truncated) when the layer has one, else the last.
    int GetBSRadius();
    // Redraws every cell's sector with the new radius (at least 1 m) from the layer's own
    // features, then stores the radius in the setting. The map layer is never taken away: when a
    // sector cannot be written the cells stay as they were, the radius too, and FALSE is given
    // after a message.
    BOOL SetBSRadius(int radius);

    // 2 for a name holding "-Cell_GSM", 7 "-Cell_LTE", 4 "-Cell_WCDMA", 5 "-Cell_CDMA", 1 "-Cell";
    // 0, looked at again on the next call, for another name (CellLayerNames.h).
    int GetProtocolType() override;

    // ---- lookups (CCellLayerLookups.cpp) -------------------------------------------------
    // A cell is named by CI and LAC on GSM layers, by CellSynIndex (passed as CI) on WCDMA and
    // CDMA layers, by CI alone (LAC not looked at) on the others; the first in record order wins.

    // The cell's CellSynIndex; -255 when the layer has no such cell or the index is negative.
    int FindCellIndex(int ci, int lac);
    // The point lines to the cell are drawn to (its sector's centre); empty when none.
    virtual moLib::CMoPoint GetCellShape(int ci, int lac);
    // The cell's sector, by CI and LAC on GSM layers and by CI on all others, remembered per
    // (CI, LAC) until the features change; empty when none.
    virtual moLib::CMoShape FindCellShape(int ci, int lac);
    moLib::CMoShape GetShapeByCellSynIndex(int index);
    // The select tool's point selection on the layer: its first cell is flashed and made the
    // subject's current record. 1 with a point selection, else 0; the arguments are not used.
    int LocateByMessageID(double x, double y) override;
    // Centres the map on the subject's current cell and flashes it.
    void UpdatePosition(ISubject* subject) override;

    // ---- lines to the samples (CCellLayerLines.cpp) ------------------------------------------

    // The lines from the current stream's samples that the cell serves (that hear it as a
    // neighbour), remembered per cell until the stream's IE layer changes; lines is replaced.
    virtual void GetPointLines(int ci, int lac, std::vector<CellLineRecord>& lines);
    virtual void GetAdjPointLines(int ci, int lac, std::vector<CellLineRecord>& lines);
    void ClearLineCache() override;
    // The lines of every selected cell, appended in selection order; 1 with a selection, else 0.
    int DoSelect() override;
    // Gathers the lines of the selection and draws them on the tracking layer.
    void ShowCellLines() override;

    // ---- colours (CCellLayerRender.cpp) --------------------------------------------------

    // The setting's render type and fields, then the colouring it asks for.
    void InitRender() override;
    // One colour per distinct value of the colour field, in ascending text order (NewLegendColour
    // of each); a colour legend that has entries is used as it stands.
    void RenderByColor() override;
    // The colour of the legend's entry (counted from 0) for a value met first.
    virtual COLORREF NewLegendColour(std::size_t entry, const CString& value);
    // The cells have no size classes.
    void RenderBySize() override;

protected:
    using CellLines = std::map<CellKey, std::vector<CellLineRecord>>;

    // The load of InitData: every feature rebuilt from the records of the subjects in turn, in
    // one batch, then the cells coloured; what could not be drawn as the table says is told once.
    // Subjects of rows held in memory (IQueryRowReader) are read by columns
    // (CCellLayerColumns.cpp), with the values, the refusals and the report that AddCellRecord
    // gives record by record, and the layer's own say through the row hooks below; the files are
    // written behind the first picture. Other subjects are read record by record.
    void LoadCells(std::span<ISubject* const> subjects);

    // ---- the row hooks of the load by columns ------------------------------------------------

    // Whether the row becomes a feature; asked of every row in order, before its placement is
    // read, so a layer notes here what it keeps of the rows. Every row by default.
    virtual bool TakeCellRow(const CellRowSet& rows, std::size_t row);
    // The column of a subject's rows that a name is read from: the one of that name by default.
    virtual int FindCellColumn(const IQueryRowReader& rows, const CString& name);
    // The number of one of the layer's own fields for each row; none for a field read as the
    // cell layer reads it. Asked once per field and load, before any feature is added; the
    // numbers are then asked for on several threads at once.
    using RowNumbers = std::function<double(std::size_t row)>;
    virtual RowNumbers OwnFieldNumbers(const CString& name, const CellRowSet& rows);
    // The start of a load: false, nothing to load, without a map layer or when the old features
    // cannot be deleted; else the report emptied and the site radius read again.
    bool BeginCellLoad();
    // The end of a load: the cells coloured, every layer's lines dropped, the report told.
    void EndCellLoad();

    // The cell index and the shape cache go when the layer's features changed since they were
    // filled.
    void DropStaleLookups(const moLib::CMoMapLayer& layer);
    // The placement of the subject's current cell into the members read by CreateCellShape; the
    // first column that cannot be read is given, else null.
    const char* ReadPlacement(ISubject* record, CellPlacement& cell);
    // The placement into the members read by CreateCellShape.
    void KeepPlacement(const CellPlacement& cell);
    // Writes the sector of the placement members and the beam width into the feature's shape.
    void WriteSectorShape(moLib::CMoFields& fields, double lon, double lat, double beamWidth);
    // The sector of a placement at the layer's offset and site radius.
    [[nodiscard]] sector::Cell SectorOf(const CellPlacement& cell) const;
    // The cell index, built again when the features changed since.
    [[nodiscard]] const CellIndex& Cells();
    // The index entry of a cell as the layer's protocol names it.
    [[nodiscard]] const CellIndex::Entry* FindCell(int ci, int lac);

    CellLines m_mapPointLines;
    CellLines m_mapAdjPointLines;
    std::map<CellKey, moLib::CMoShape> m_mapCellShapes;
    int m_nBSRadius = 50;
    double m_dAzimuth = -255.0;
    double m_dCalCarrNum = -255.0;
    double m_dCalCarrIn = -255.0;

private:
    // LoadCells by columns: every row that AddCellRecord would take (and TakeCellRow takes)
    // becomes a feature with the same fields and sector, the sectors made on several threads.
    void LoadCellRows(const CellRowSet& rows);
    // The sectors of the records' features drawn again from their own placements at the member
    // radius; FALSE when the files could not be written (the records' error says why).
    BOOL ReshapeAllCells(moLib::CMoRecordset records);

    FieldReadPlan m_cellReads{{"CI"}};
    CellIndex m_cellIndex;
    // The change stamp of the features the cell index and the shape cache were filled from.
    std::uint64_t m_lookupStamp = 0;
    CellLoadReport m_loadReport;
    // The polygon a feature's sector is written through, made on the first feature.
    moLib::CMoPolygon m_sector;
};
