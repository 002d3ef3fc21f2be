#pragma once
// Common base of every layer object of a map view: one vector layer of the same name on the
// view's map control, backed by a shapefile in the map folder, fed by the data subject the host
// attaches the layer's observer to. It keeps the layer's table description, its point features
// by message id, the legend's colour and size tables and the layer's offset.

#include "afx/core/CString.h"
#include "afx/core/Types.h"
#include "basekit/project/RenderTypeEnum.h"
#include "layers/CLayerTableDesc.h"
#include "layers/CellLineRecord.h"
#include "layers/FeatureIndex.h"
#include "layers/FieldReadPlan.h"
#include "layers/LegendEntry.h"
#include "layers/NeighbourFieldRule.h"
#include "molib/data/wrappers/CMoFields.h"
#include "molib/data/wrappers/CMoMapLayer.h"
#include "molib/data/wrappers/CMoRecordset.h"
#include "molib/geometry/CMoPoint.h"
#include "molib/render/CMoGroupRenderer.h"
#include "molib/render/CMoValueMapRenderer.h"
#include "molib/symbols/CMoSymbol.h"
#include "molib/symbols/CMoTextSymbol.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace moLib {
class AttributeColumn;
class CMoGroupRenderer;
class CMoValueMapRenderer;
}  // namespace moLib

class CGeopane;
class CLayerObserver;
class CProgressWnd;
class IDataStream;
class IObserver;
class ISubject;
class LogStreamData;
struct SampleCell;

// The layer manager creates layer objects, registers them by name and deletes them (after taking
// their map layer off the control); the layer owns its observer. Records arrive through Update.
class CMapLayerBase {
public:
    explicit CMapLayerBase(CGeopane* view);
    // Detaches the observer from every subject first, so that no subject keeps it.
    virtual ~CMapLayerBase();
    CMapLayerBase(const CMapLayerBase&) = delete;
    CMapLayerBase& operator=(const CMapLayerBase&) = delete;

    virtual IObserver* GetObserver();
    // Loads the subject's records into the layer (AddRecord per record); nothing in the base.
    virtual void InitData(ISubject* subject);
    // The offset in metres (east, north).
    virtual void GetOffset(double& x, double& y);
    // The control's first vector layer of this name; empty when there is none.
    virtual moLib::CMoMapLayer GetMapLayer();
    // First rendering of a layer opened from an existing file; nothing in the base.
    virtual void InitRender();
    // Follows the select tool's point selection on this layer: the subject is told the selected
    // record. 1 when the tool has a point selection for the layer, else 0.
    virtual int LocateByMessageID(double x, double y);
    // The update road: selection and legend tables cleared, records loaded (or, the first time
    // after opening a file, the file indexed and rendered), legend, settings and extent updated.
    virtual void Update(ISubject* subject);
    virtual CString GetValueField();
    // Keyboard navigation over the features whose message ids are keys (the selected records,
    // never empty): End, Home, Left/Up, Right/Down. The point reached; empty for another key or
    // when the current record is not indexed.
    virtual moLib::CMoPoint MoveCurrentRecord(UINT keyCode, const std::vector<int>& keys);
    // Centres the map on the position when it lies outside the extent.
    virtual void FlashPoint(double x, double y);
    // ProtocolTypeEnum of the layer's stream; 0 while the stream is not known.
    virtual int GetProtocolType();
    // Called by LocateByMessageID with the located position; nothing in the base.
    virtual void OnLocate(double x, double y);
    virtual void RenderByColor();
    virtual void RenderBySize();
    // Fills the table description; FALSE, with the reason in m_strTableDescProblem, when the
    // layer's table cannot be described. The base adds no field.
    virtual int BuildTableDesc();
    virtual BOOL IsInMap();
    // Drops the layer's selection and takes its map layer off the control.
    virtual void RemoveFromMap();
    // Empties the shapefile's records and the feature index; FALSE (nothing changed) when the
    // records cannot be updated.
    virtual BOOL DeleteAllRecords();
    // Adds the subject's current record as a point feature, unless its position is missing,
    // unusable or the same as the record added before.
    virtual void AddRecord(moLib::CMoRecordset& records, moLib::CMoFields& fields, ISubject* subject);
    // The current record's values into the new feature's fields, by the IE type of each field.
    virtual void SetRecordFields(moLib::CMoFields& fields, const std::vector<CString>& names, ISubject* subject);
    // The feature's point (offset applied) and its entry in the feature index. Throws the CString
    // "创建点失败" when no point can be made.
    virtual void AddPointShape(moLib::CMoFields& fields, ISubject* subject, double lon, double lat);
    // The subject's current record changed; nothing in the base.
    virtual void UpdatePosition(ISubject* subject);
    virtual void ZoomToLayer();
    // Drops the selection of every other layer of the map.
    virtual void ClearOtherSelections();
    // A field of the subject's current record, through the neighbour readers for the fields of
    // the layer's neighbour-field rule; nonzero when it was read.
    virtual int GetFieldDouble(ISubject* subject, const CString& name, double& value);
    virtual int GetFieldText(ISubject* subject, const CString& name, CString& value);
    // Empties the line vectors, then DoSelect when the layer's setting makes it selectable; else 0.
    virtual int SelectIfSelectable();
    // Gathers the lines of the layer's selection into the line vectors; 0 in the base.
    virtual int DoSelect();
    // The feature of message id key; else the one with the greatest id below it; else the first.
    // Empty when the layer has no features.
    virtual moLib::CMoPoint GetFeatureByKey(int key);
    // The layer's point features by message id.
    [[nodiscard]] FeatureIndex& GetFeatureIndex() noexcept { return m_featureIndex; }
    // Widens the map's extent to take the layer in.
    virtual void ExtendExtentToLayer();
    // Makes the layer's shapefile from its table description and puts its map layer on the
    // control; on failure a message names the layer and the reason, FALSE, and nothing is made.
    virtual BOOL CreateMapLayer();
    // The shapefile path and, from its file title, the layer name; FALSE (nothing changed) when
    // the path's folder does not exist.
    virtual BOOL SetLayerPath(CString path);
    // Shows an existing, complete shapefile set as this layer (its first Update indexes and
    // renders it); FALSE, with a message for a damaged set, when it cannot.
    virtual BOOL OpenMapLayer(CString path);
    // Writes every record's "CUST_LABEL" from the setting's label fields; FALSE without a setting
    // or with records that cannot be updated.
    virtual BOOL ApplyLabels();
    virtual int GetRenderMode();
    virtual int SetRenderMode(int mode);

    // ---- lines to cells: drawn on the tracking layer after every redraw ----------------------
    // Empties both per-record line caches (layers with caches of their own empty those too).
    virtual void ClearLineCache();
    // Line symbols 1-3 (serving lines) from the line setting's entries 1-3; FALSE, with none
    // of their properties set, when one cannot be made.
    virtual BOOL CreateLineSymbols();
    // Line symbol 4 (neighbour lines) and 5 (the subclasses' own lines).
    virtual BOOL CreateLineSymbol4();
    virtual BOOL CreateLineSymbol5();
    // The text symbol of the line labels.
    virtual BOOL CreateTextSymbol();
    // Empties the serving and neighbour lines to draw.
    virtual void ClearLines();
    // Draws the lines of the layer's selection on the tracking layer; nothing in the base (the
    // layers of samples draw through ShowSampleCellLines).
    virtual void ShowCellLines();
    virtual void DrawServingLines();
    virtual void DrawNeighbourLines(int parameterLabels);
    // How many neighbour lines are drawn; -1 all.
    virtual int GetNeighbourLineCount();
    // Appends the record's lines, computed once per key (an empty result is kept too).
    virtual void GetServingLines(int key, std::vector<CellLineRecord>& lines);
    virtual void GetNeighbourLines(int key, std::vector<CellLineRecord>& lines);
    // Computes the record's lines; nothing in the base.
    virtual void BuildServingLines(int key, std::vector<CellLineRecord>& lines);
    virtual void BuildNeighbourLines(int key, std::vector<CellLineRecord>& lines);

    // Draws the serving (serving 1) or neighbour lines with their symbols and, except on a cell
    // layer, labels of the parameter and the distance as switched on.
    void DrawCellLines(int serving, int parameterLabels, int distanceLabels);
    // Draws the line's label at its middle (labelPoint is reused): the parameter, the distance or
    // both, as asked and as the system configuration switches them on.
    void DrawLineLabel(const CellLineRecord& line, int parameterLabels, int distanceLabels,
                       moLib::CMoPoint& labelPoint);
    // The length as "%.1f(m)".
    static CString FormatLineLabel(const CellLineRecord& line);
    // The five line symbols take the current line setting again.
    void RefreshLineSymbols();
    // Line symbol 1 to 5; the lines drawn by a subclass use 5.
    [[nodiscard]] const moLib::CMoSymbol& GetLineSymbol(int entry) const { return m_lineSymbols[entry - 1]; }
    [[nodiscard]] const moLib::CMoTextSymbol& GetTextSymbol() const { return m_textSymbol; }
    // The lines last collected for drawing.
    [[nodiscard]] const std::vector<CellLineRecord>& GetServingLineList() const { return m_vecServingLines; }
    [[nodiscard]] const std::vector<CellLineRecord>& GetNeighbourLineList() const { return m_vecNeighbourLines; }

    void SetOffset(double x, double y);
    void SetFirstPoint(double x, double y);
    void SetLastLocation(double lon, double lat);
    // The position equals the last location to 8 digits.
    BOOL IsLastLocation(double lon, double lat);
    CString GetLayerName() const { return m_strLayerName; }
    // Update is loading or rendering the layer.
    [[nodiscard]] BOOL IsBusy() const { return m_nBusy ? TRUE : FALSE; }
    CString GetSecondField() const { return m_strSecondField; }
    // The parameter the host encoded in the layer name.
    CString GetLayerParam() const;
    // SetLayerPath with the map folder's path for a new layer of that name; FALSE, with a
    // message, for a name that cannot name files there.
    BOOL SetLayerPathInMapFolder(const CString& name);

    // Legend tables: lookups answer 65535 (colour) and 8 (size) for a text not in the table;
    // setters change the first entry of that text and never add one.
    int GetLegendColor(CString text);
    void SetLegendColor(CString text, int colour);
    int GetLegendSize(CString text);
    void SetLegendSize(CString text, int size);
    void ClearLegendTables();
    void GetColorLegend(std::vector<LegendEntry>& entries);
    void GetSizeLegend(std::vector<LegendEntry>& entries);

    // Indexes the map layer's records by their "MessageID" (ids above 0; the first record of an
    // id wins).
    void BuildFeatureIndex();
    // Changes whenever a feature of the layer is added, changed or deleted, or the layer gets
    // another map layer; 0 without a map layer. What a layer derives from its features (an
    // index, lines between them) holds only while the stamp it was derived at stays.
    [[nodiscard]] std::uint64_t GetFeaturesStamp();

    // The field of a layer's label texts, written by ApplyLabels and by the loads of query subjects.
    static constexpr const char* kLabelField = "CUST_LABEL";

    // Tells the user, once, of a write of the layer's files that failed since it was last told
    // (the files keep what they held; until a write succeeds, a saved layer stays in the saved
    // project with those files, LayerManagerServices::IsLayerSaved, and any other is left out).
    // TRUE when there was one to tell.
    BOOL ReportWriteFailure();

protected:
    // An error message under the product caption, over the view.
    void ShowError(const CString& text);
    // Why the last write of the records failed, in words for the user.
    CString WriteFailureReason(const moLib::CMoRecordset& records);
    // The first record of the select tool's point selection on this layer: its message id
    // (none when it has no usable one) after OnLocate of its point. 0 without a point selection.
    int ReadPointSelection(std::optional<int>& messageId);
    // The setting's offset taken, the table described for the layer's stream (FollowStream) and
    // every feature deleted, before a reload; FALSE when no map layer can be had or the features
    // could not be deleted. The deletions are written with the records the reload's batch adds
    // (DeleteFeatures), so that the files hold the old features or the new ones.
    BOOL BeginReload();
    // The table and the value field described anew for the layer's stream as it is now: a layer
    // opened from its file before its stream was open described them without it, and a load by
    // that description would leave the file's fields of the stream's network empty. The map
    // layer is made anew in its place when its fields are not that table's
    // (MatchMapLayerToTable). FALSE when no map layer can be had.
    BOOL FollowStream();
    // Every feature deleted, with automatic flushing left off for the batch that follows (the
    // update road switches it on at its end at the latest); FALSE, nothing changed, when the
    // records cannot be updated.
    BOOL DeleteFeatures();
    // A new feature at (lon, lat) whose fields and shape fill writes; the feature is dropped when
    // fill throws. The layer's first and last placed points follow it.
    template <class Fill>
    void AddFeature(moLib::CMoRecordset& records, double lon, double lat, Fill&& fill)
    {
        records.AddNew();
        try {
            fill();
        }
        catch (const CString&) {
            records.CancelUpdate();
            throw;
        }
        records.Update();
        if (m_dFirstX == -255.0 || m_dFirstY == -255.0)
            SetFirstPoint(lon, lat);
        SetLastLocation(lon, lat);
    }
    // A group renderer and a new value renderer over the colour field, for RenderByColor; FALSE
    // without a map layer or a colour field, and, after the message naming it, when either
    // renderer cannot be made.
    BOOL MakeColourRenderers(moLib::CMoGroupRenderer& group, moLib::CMoValueMapRenderer& values);
    // The stored setting's render type and colour and size fields into the layer, then
    // RenderByColor (type 1) or RenderBySize (type 2) when the layer has a map layer and a field.
    void RenderAsSettingSays();
    // A new shapefile set from the table description, its map layer replacing the layer's own on
    // the control; FALSE with the creator's reason.
    BOOL AddNewMapLayer(CString& problem);
    // The map layer made anew from the table description, in the place it had among the map's
    // layers, when its fields are not the description's (a file opened before the layer's stream
    // was, whose table was not known then); FALSE without a map layer or when none can be made.
    BOOL MatchMapLayerToTable();
    // The field names of the map layer's file, in their order; none without a map layer.
    std::vector<CString> GetMapLayerFieldNames();
    // AddRecord for every record of the subject, written to the files as one batch: what an
    // InitData that shows each record as a point does. A progress window, when given, follows
    // the records read and is pumped every few hundred records.
    void AddSubjectRecords(ISubject* subject, CProgressWnd* progress = nullptr);
    // How many features a load of the subject's records is expected to add, to make room for
    // them at once; 0 (the base) when few of its records become features.
    virtual long ExpectedPoints(ISubject* subject);
    // The column road (CMapLayerBaseColumns.cpp): a subject whose records are the rows of columns
    // it holds (IRecordColumns) is loaded by columns when the layer gives a test of those rows:
    // test(begin, end, rows) appends to rows, in order, the rows of [begin, end) whose record its
    // AddRecord would hand on to the base's AddRecord. Stretches of rows are tested at once on
    // several threads. Every row the test and the base's position tests take becomes a feature
    // with the values SetRecordFields and AddPointShape would write. Without a test (the base) the
    // records are added one by one; a layer with field readers or AddPointShape of its own gives
    // none, nor does one with SetRecordFields of its own unless MakeOwnColumnFills fills what it
    // writes.
    using ColumnRowTest = std::function<void(std::size_t begin, std::size_t end, std::vector<std::uint32_t>& rows)>;
    virtual ColumnRowTest MakeColumnRowTest(const LogStreamData& columns);
    // The columns the column road reads the subject's records from: the subject's own
    // (IRecordColumns); null, for the record road, when it offers none. A layer whose subject
    // names rows of another subject's columns (an analysis of a stream) gives those.
    virtual const LogStreamData* GetColumnsOf(ISubject* subject);
    // The fields the layer's own rule computes, filled by the column road for the features it took
    // (rows: their rows, in feature order), by field name; every other field is read from the
    // columns as SetRecordFields reads it from the records. MakeOwnColumnFills runs once, on the
    // calling thread, after the rows are known; the fills run at once on several threads, each
    // appending one value per feature to its column. None in the base.
    using OwnColumnFills = std::map<CString, std::function<void(moLib::AttributeColumn& values)>>;
    virtual OwnColumnFills MakeOwnColumnFills(const LogStreamData& columns, const std::vector<std::uint32_t>& rows);
    // AddSubjectRecords by columns (CMapLayerBaseColumns.cpp), for the subject's records as
    // GetColumnsOf gives them; false, nothing done, when the subject or the layer takes the record
    // road.
    bool AddColumnRecords(moLib::CMoRecordset& records, moLib::CMoFields& fields, ISubject* subject);
    // The load of a layer that shows its subject's records as points: the offset from the
    // layer's setting, the old features deleted, every record added (AddSubjectRecords) under
    // a progress window of the caption while the system state says "loading", then InitRender.
    // FALSE, and nothing changed, without a subject or map layer or when the old features cannot
    // be deleted.
    BOOL LoadSubjectPoints(ISubject* subject, const CString& caption);
    // The caption of the drive-test layers' loads.
    static constexpr const char* kMapDataCaption = "初始化地图数据...";
    // The host's data stream the layer's name names; null without the host's services or that
    // stream.
    const IDataStream* GetLayerStream();

    // ---- a sample's lines to its cells (the layers of samples) --------------------------------
    // A line that starts at the feature of key, the sample's drawn position (offset applied);
    // none when key has no feature.
    [[nodiscard]] std::optional<CellLineRecord> LineFromFeature(int key);
    // With the layer's subject standing on the sample of key (the iteration ends on return),
    // visit(subject, start) gets LineFromFeature(key); no visit when key has no feature or the
    // layer no subject.
    void VisitSampleOfKey(int key, const std::function<void(ISubject*, const CellLineRecord&)>& visit);
    // start ended at the serving cell the sample names (SampleCell::ChooseServingCell), its first
    // flag telling whether the recorded identity is consistent; none when no visible cell layer
    // draws that cell.
    std::optional<CellLineRecord> ServingCellLine(SampleCell sample, CellLineRecord start);
    // The ServingCellLine of the layer's sample of key (VisitSampleOfKey), labelled with the text
    // of the sample's labelField and flagged for its working carrier (SampleCell::CarrierFlag).
    std::optional<CellLineRecord> SampleServingLine(int key, const CString& labelField);
    // start ended at the cell of neighbour index of the subject's current sample (NeighbourCell),
    // under protocol's field names; none when the neighbour names no drawn cell. heardLevel, when
    // given, gets the level the neighbour was heard at (-255 unknown).
    std::optional<CellLineRecord> NeighbourCellLine(ISubject* subject, int protocol, int index, CellLineRecord start,
                                                    double* heardLevel = nullptr);
    // DoSelect of a layer of samples: the serving and neighbour lines of every selected sample (of
    // the first alone in point mode) appended to the line vectors; 0 without a selection.
    int SelectSampleLines();
    // ShowCellLines of a layer of samples: when a cell layer of the layer's network is visible and
    // the layer's selection gives lines (SelectIfSelectable), its serving and neighbour lines as
    // the system configuration switches them on, the neighbour lines labelled by the parameter
    // when neighbourParameterLabels is nonzero. FALSE, nothing drawn, otherwise.
    BOOL ShowSampleCellLines(int neighbourParameterLabels);
    // A new feature for the subject's current record at the position: its fields, its point
    // (offset applied) and index entry; the position becomes the last location (and the first
    // point while there is none).
    void AddPointRecord(moLib::CMoRecordset& records, moLib::CMoFields& fields, ISubject* subject, double lon,
                        double lat);
    // With a point selection on the layer, the layer becomes the manager's current layer, the
    // other selections are dropped and the host's current record becomes the first selected
    // sample; 1, or 0 without a point selection.
    int TellHostOfPointSelection();
    // The host's current record is followed: the layer is the manager's current layer and, outside
    // a replay, the map control does not hold the focus.
    bool FollowsHostRecord();
    // The name of the subject's stream; empty without one.
    static CString StreamNameOf(const ISubject* subject);
    // Shows the subject's current record on the map: brought into view, selected when the
    // layer's setting makes it selectable, the other layers' selections dropped and the tracking
    // layer redrawn. Nothing when the record is not one of the layer's features.
    void ShowCurrentRecord(ISubject* subject);

    std::unique_ptr<CLayerObserver> m_pObserver;
    double m_dOffsetX = 0.0;
    double m_dOffsetY = 0.0;
    CString m_strLayerName;
    CGeopane* m_pView;
    CString m_strValueField;
    CString m_strSecondField;
    CLayerTableDesc m_tableDesc;
    double m_dFirstX = -255.0;
    double m_dFirstY = -255.0;
    double m_dLastLon = -255.0;
    double m_dLastLat = -255.0;
    // 1: the next Update loads records; 0: the layer was opened from a file, and its next Update
    // indexes and renders it.
    int m_nLoadFlag = 1;
    // 1 while Update loads or renders.
    int m_nBusy = 0;
    // Every feature's label is empty: a load of points writes none, nor does a label pass
    // without label fields.
    bool m_bLabelsBlank = false;
    std::vector<LegendEntry> m_vecColorLegend;
    std::vector<LegendEntry> m_vecSizeLegend;
    // Neighbour-cell field groups per record; subclasses set it from their stream.
    int m_nNborFieldCount = 32;
    // The fields GetFieldDouble and GetFieldText read through the subject's neighbour readers.
    NeighbourFieldRule m_neighbourFields;
    int m_nRenderMode = -1;
    // 1 colour rendering, 2 size rendering, as the layer's setting says.
    int m_nRenderType = RENDER_BY_COLOR;
    // Cached ProtocolTypeEnum of the layer's stream; 0 while not known.
    int m_nProtocol = 0;
    // Why BuildTableDesc last failed.
    CString m_strTableDescProblem;
    // The lines to draw: from the selected samples to their cells, or from the selected cells to
    // the samples they serve (serving) and hear as a neighbour (neighbour).
    std::vector<CellLineRecord> m_vecServingLines;
    std::vector<CellLineRecord> m_vecNeighbourLines;
    FeatureIndex m_featureIndex;
    // Message id of the record keyboard navigation stands on.
    int m_nCurrentKey = -1;
    // Line symbols 1 to 5 and the labels' text symbol; empty when they could not be made.
    std::array<moLib::CMoSymbol, 5> m_lineSymbols;
    moLib::CMoTextSymbol m_textSymbol;
    std::map<int, std::vector<CellLineRecord>> m_mapServingLineCache;
    std::map<int, std::vector<CellLineRecord>> m_mapNeighbourLineCache;

private:
    // A record's position usable in the view's scene (ViewAccess::GetScene), not the same as the
    // last one added.
    bool IsNewUsablePosition(char scene, double lon, double lat);
    // In the outdoor scenes (0 and 2) a position must be a real one; indoor plans use their own
    // coordinates, but they must still be numbers.
    static bool IsUsablePosition(int scene, double lon, double lat);
    // The point a record's position is drawn at: the layer's offset added.
    std::pair<double, double> PlacedPoint(double lon, double lat) const;

    // The point a feature's shape is written through, made on the first feature.
    moLib::CMoPoint m_shapePoint;
    // How SetRecordFields reads the fields during one load.
    FieldReadPlan m_fieldReads;
};
