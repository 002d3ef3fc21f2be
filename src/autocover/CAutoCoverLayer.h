#pragma once
// Base of the seven automatic coverage-problem layers: the samples of a TD-SCDMA stream that lie
// on problem road segments of one category of the host's analysis, coloured by their
// PCCPCH_RSCP, the segments as lines (the host's chosen one wider), each point's line to its
// serving cell (drawn for every point while Ctrl is held with the verify tool) and a highlight
// of the sample chosen in the host or with the verify tool.

#include "autocover/AutoCoverKinds.h"
#include "coverage/CCoverageLayer.h"
#include "molib/geometry/CMoPoints.h"

#include <map>

class CDC;
class CCoverageProblemProbeData;
class IMessageCursor;

class CAutoCoverLayer : public CCoverageLayer {
public:
    CAutoCoverLayer(CGeopane* view, MapLayerTypeEnum type);

    // The analysis subject (subject type 11) only: its category's problem points, from scratch.
    // The stream view's notifications of the same layer bring no data.
    void InitData(ISubject* subject) override;
    // A point selected on the layer becomes the host's current record.
    int LocateByMessageID(double x, double y) override;
    // The map name of PCCPCH_RSCP for a TD-SCDMA layer; empty for any other.
    CString GetValueField() override;
    // MessageID, CI, PCCPCH_RSCP, "Segment", the label, and the category's own column.
    int BuildTableDesc() override;
    // The saved file as the layer, with the segments its points' "Segment" numbers make; the
    // points' lines to their cells come from their CIs once a cell layer is there to end them.
    // Opened before its stream, a layer whose setting colours the TD-SCDMA level is a TD-SCDMA one.
    BOOL OpenMapLayer(CString path) override;
    // From the analysis: the chosen segment (of this category) is drawn wider and brought into
    // view; from the stream view: its current sample, when it is a point, is highlighted.
    void UpdatePosition(ISubject* subject) override;
    // Every update ends with the map zoomed to the layer.
    void ExtendExtentToLayer() override;
    // The point's line to its serving cell, made during the load.
    void BuildServingLines(int messageId, std::vector<CellLineRecord>& lines) override;

    // The message's point, when it lies on a problem segment and has a level and a new position.
    virtual void BuildProblemPoints(moLib::CMoRecordset& records, moLib::CMoFields& fields, IMessageCursor& cursor);
    virtual void RecordValue(moLib::CMoFields& fields, IMessageCursor& cursor);
    // The point's shape at (x, y) (offset added), its index entry and its line to its cell.
    virtual void CreatePoint(moLib::CMoFields& fields, IMessageCursor& cursor, double x, double y);

    // The segments, the Ctrl overlay of every point's cell line and the highlight (on dc).
    void DrawSegments(CDC* pDC);
    // The message becomes the host's current record (the stream view's observers are told).
    void SelectRecordInHost(int messageId);
    // The reselection parameters the stream recorded at the first problem point the cell served,
    // by row name; false when the cell served none.
    bool GetReselectionParams(int ci, std::map<CString, CString>& rows);

    static CString GetCategoryName(int category);
    // The field the layer's default setting labels its points with; empty off TD-SCDMA.
    virtual CString GetValueFieldName();
    // 1 for a TD-SCDMA layer, -1 otherwise.
    int IsTDProblemLayer();
    // "PCCPCH_RSCP" for a TD-SCDMA layer, empty otherwise: messages without it are no points.
    CString GetLevelFieldName();
    [[nodiscard]] int GetCategory() const noexcept { return m_pKind->category; }
    [[nodiscard]] int GetCurrentSegment() const noexcept { return m_nCurSegment; }
    // The points of each segment, by segment number.
    [[nodiscard]] const std::map<int, moLib::CMoPoints>& GetSegmentPoints() const noexcept { return m_mapSegPoints; }

    // Whether the Ctrl key is held while the verify tool is current.
    void SetCtrlKey(BYTE pressed) noexcept { m_bCtrlKey = pressed; }
    [[nodiscard]] BYTE GetCtrlKey() const noexcept { return m_bCtrlKey; }
    // The highlighted sample's map position; -255 none.
    void SetHighlight(double x, double y) noexcept
    {
        m_dHighlightX = x;
        m_dHighlightY = y;
    }
    [[nodiscard]] std::pair<double, double> GetHighlight() const noexcept { return {m_dHighlightX, m_dHighlightY}; }

    static constexpr const char* kSegmentField = "Segment";
    static constexpr const char* kIndoorField = "Indoor";

protected:
    // The column road (CAutoCoverLayerColumns.cpp): BuildProblemPoints's test of the stream's rows,
    // and every field of the points taken, with the segments and cell lines they make.
    ColumnRowTest MakeColumnRowTest(const LogStreamData& columns) override;
    OwnColumnFills MakeOwnColumnFills(const LogStreamData& columns, const std::vector<std::uint32_t>& rows) override;

private:
    // The point of a problem message at (lon, lat) joins the points of its segment.
    void AddSegmentPoint(int segment, double lon, double lat);
    // The same for a point drawn at (x, y), the layer's offset already added.
    void AddPlacedSegmentPoint(int segment, double x, double y);
    // The line from a problem point drawn at (x, y) to the cell of the CI text, when a cell layer
    // draws it; the first point of each cell is remembered.
    void AddCellLine(int messageId, const CString& ciText, double x, double y);
    // Each point's line to its cell from the CI its record keeps, the first time the lines are
    // wanted after the layer was opened from its file (the cell layers open after it).
    void TakeFileCellLines();

    const AutoCoverKind* m_pKind;
    IDataStream* m_pStream = nullptr;
    CCoverageProblemProbeData* m_pProbeData = nullptr;
    moLib::CMoSymbol m_segmentSymbol;
    BYTE m_bCtrlKey = 0;
    // A cell's drawn point, looked up once per CI and load (empty: not drawn).
    std::map<int, moLib::CMoPoint> m_mapCellPoints;
    // The first problem point of the load each cell served.
    std::map<int, int> m_mapFirstPoints;
    // Each point's line to its serving cell, made during the load: the Ctrl overlay and the
    // selection's lines, kept apart from the line caches that every layer's lines are emptied of.
    std::map<int, CellLineRecord> m_mapCellLines;
    // The layer was opened from its file and its lines to its cells are still to be made.
    bool m_bFileCellLines = false;
    double m_dHighlightX = -255.0;
    double m_dHighlightY = -255.0;
    int m_nLastSegment = 0;
    std::map<int, moLib::CMoPoints> m_mapSegPoints;
    int m_nCurSegment = 0;
};
