// The automatic coverage-problem layer's table and its load from the host's analysis.
#include "autocover/CAutoCoverLayer.h"

#include "afx/window/Cursors.h"
#include "autocover/ProblemPointIEs.h"
#include "basekit/geo/GeoMath.h"
#include "basekit/progress/CProgressWnd.h"
#include "basekit/project/CIEItem.h"
#include "basekit/project/CProject.h"
#include "feedsource/IDataStream.h"
#include "feedsource/IMessageCursor.h"
#include "feedsource/analysis/CAutomaticCoverageAnalysisData.h"
#include "forgeworks/CFactory.h"
#include "forgeworks/IDBMapper.h"
#include "layers/LayerManagerServices.h"
#include "layers/LoadProgress.h"
#include "layers/MessageIdField.h"
#include "layers/SystemStateDuringLoad.h"
#include "layers/TableDescBuilder.h"
#include "layers/ViewAccess.h"
#include "listenkit/ISubject.h"
#include "network/ProtocolTypeEnum.h"

#include <cstdlib>

namespace {

using namespace problem_point;

CString MapNameOf(const char* ieName)
{
    return g_project->GetMapNameByIEName(ieName);
}

// A number of the message's text; -255 for an empty one.
double NumberOf(const CString& text)
{
    // -255 is the "no value" number here; AddCellLine skips a CI that holds it.
    return text.IsEmpty() ? -255.0 : std::atof(text.GetString());
}

}  // namespace

// The type must have a row in the kinds table, because m_pKind is read without a test here and in
// the later methods.
CAutoCoverLayer::CAutoCoverLayer(CGeopane* view, MapLayerTypeEnum type)
    : CCoverageLayer(view), m_pKind(FindAutoCoverKind(type))
{
    m_nRenderMode = IE_VALUE_CLASS_BREAKS;
    m_strCaption = m_pKind->caption;
    if (m_segmentSymbol.CreateDispatch("MapObjects2.Symbol")) {
        m_segmentSymbol.SetSymbolType(moLib::moLineSymbol);
        m_segmentSymbol.SetColor(0);
        m_segmentSymbol.SetSize(2);
        m_segmentSymbol.SetStyle(moLib::moSolidLine);
    }
}

CString CAutoCoverLayer::GetCategoryName(int category)
{
    const AutoCoverKind* kind = FindAutoCoverCategory(category);
    return kind ? CString(kind->name) : CString();
}

int CAutoCoverLayer::IsTDProblemLayer()
{
    // Both results are non-zero and would count as true, so callers must compare with 1.
    return GetProtocolType() == TDSCDMA ? 1 : -1;
}

CString CAutoCoverLayer::GetLevelFieldName()
{
    return IsTDProblemLayer() == 1 ? CString("PCCPCH_RSCP") : CString();
}

CString CAutoCoverLayer::GetValueField()
{
    // The name is looked up once and kept until InitData empties it. While the layer is not
    // TD-SCDMA the lookup is not made, so a protocol set later still gets its field.
    if (m_strValueField.IsEmpty() && IsTDProblemLayer() == 1)
        m_strValueField = MapNameOf("PCCPCH_RSCP");
    return m_strValueField;
}

CString CAutoCoverLayer::GetValueFieldName()
{
    if (IsTDProblemLayer() != 1)
        return CString();
    const CString mapName = MapNameOf(m_pKind->labelField);
    // A label field without a map name is used under its own name.
    return mapName.IsEmpty() ? CString(m_pKind->labelField) : mapName;
}

int CAutoCoverLayer::BuildTableDesc()
{
    const bool td = IsTDProblemLayer() == 1;
    m_tableDesc.SetSymbolType(21);
    TableDescBuilder table(m_tableDesc);
    table.Integer(MapNameOf("MessageID"), 8);
    table.Integer(MapNameOf("CI"), 12);
    table.Double(MapNameOf("PCCPCH_RSCP"), 15);
    table.Integer(kSegmentField, 6);
    table.Text(kLabelField, 256);
    // The extra column exists only under these conditions; RecordValue tests the same ones before
    // it writes, so the two must change together.
    if (td && m_pKind->column == AutoCoverColumn::Interference)
        table.Double(MapNameOf("PCCPCH_CIR"), 15);
    if (td && m_pKind->column == AutoCoverColumn::Indoor)
        table.Integer(kIndoorField, 2);
    return 1;
}

BOOL CAutoCoverLayer::OpenMapLayer(CString path)
{
    if (!CCoverageLayer::OpenMapLayer(path))
        return FALSE;
    const CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(m_strLayerName);
    // Only a layer without a protocol (0) takes it from its colour setting; one already set is
    // left as it is.
    if (GetProtocolType() == 0 && setting && setting->GetColorRenderName() == MapNameOf("PCCPCH_RSCP"))
        m_nProtocol = TDSCDMA;
    // Segments are rebuilt from nothing, and a last number of 0 makes the first positive segment
    // number open a new collection.
    m_mapSegPoints.clear();
    m_nLastSegment = 0;
    moLib::CMoRecordset records = GetMapLayer().GetRecords();
    const moLib::CMoFields fields = records.GetFields();
    const moLib::CMoField segment = fields.Item(kSegmentField);
    const moLib::CMoField shape = fields.Item("Shape");
    if (segment.IsEmpty() || shape.IsEmpty())
        return TRUE;
    for (records.MoveFirst(); !records.GetEOF(); records.MoveNext()) {
        // The segment number is a whole number, as a message id is.
        const long number = MessageIdOf(segment).value_or(0);
        // A record without a segment number counts as 0 and is passed over, as BuildProblemPoints
        // does for messages. CreatePoint stored the shape with the offset added, so the point goes
        // in as placed and is not shifted twice.
        if (const moLib::CMoPoint point = shape.GetShape().AsPoint(); !point.IsEmpty() && number > 0)
            AddPlacedSegmentPoint(static_cast<int>(number), point.GetX(), point.GetY());
    }
    m_bFileCellLines = true;
    return TRUE;
}

void CAutoCoverLayer::TakeFileCellLines()
{
    if (!m_bFileCellLines)
        return;
    // Cleared before the work, so the records are walked at most once per opening, even when the
    // layer or a field turns out to be missing.
    m_bFileCellLines = false;
    const moLib::CMoMapLayer layer = GetMapLayer();
    if (layer.IsEmpty())
        return;
    moLib::CMoRecordset records = layer.GetRecords();
    const moLib::CMoFields fields = records.GetFields();
    const moLib::CMoField messageId = fields.Item(MapNameOf("MessageID"));
    const moLib::CMoField ci = fields.Item(MapNameOf("CI"));
    const moLib::CMoField shape = fields.Item("Shape");
    if (messageId.IsEmpty() || ci.IsEmpty() || shape.IsEmpty())
        return;
    for (records.MoveFirst(); !records.GetEOF(); records.MoveNext()) {
        const std::optional<long> id = MessageIdOf(messageId);
        // A record without a message id or a point is skipped, since the lines are looked up by
        // that id.
        if (const moLib::CMoPoint point = shape.GetShape().AsPoint(); id && !point.IsEmpty())
            AddCellLine(static_cast<int>(*id), ci.GetValueAsString(), point.GetX(), point.GetY());
    }
}

void CAutoCoverLayer::InitData(ISubject* subject)
{
    if (!subject || subject->GetSubjectType() != CAutomaticCoverageAnalysisData::kSubjectType)
        return;
    auto* analysis = dynamic_cast<CAutomaticCoverageAnalysisData*>(subject);
    CCoverageProblemProbeData* probe = analysis ? analysis->GetCoverageProblemProbeDataByType(GetCategory()) : nullptr;
    IDataStream* stream = subject->GetDataStream();
    // The value field is the stream's level field, found again for every load.
    m_strValueField.Empty();
    // BeginReload is tested last: without a probe or a stream it is not called, and the segments
    // and lines of the previous load stay.
    if (!probe || !stream || !BeginReload())
        return;
    m_pProbeData = probe;
    m_pStream = stream;
    ClearLineCache();
    // The load makes its own cell lines, so lines still owed from an opened file are dropped.
    m_bFileCellLines = false;
    m_mapCellLines.clear();
    m_mapCellPoints.clear();
    m_mapFirstPoints.clear();
    m_mapSegPoints.clear();
    // With the last segment at 0, the first problem point opens a new collection for its segment.
    m_nLastSegment = m_nCurSegment = 0;
    m_dHighlightX = m_dHighlightY = -255.0;

    const SystemStateDuringLoad loading;
    const CWaitCursor wait;
    CProgressWnd progress(FALSE);
    progress.GoModal(m_strCaption, 0);
    progress.SetText(m_strCaption);
    progress.SetRange(0, stream->GetMessageCount(), 1);
    moLib::CMoRecordset records = GetMapLayer().GetRecords();
    moLib::CMoFields fields = records.GetFields();
    // Automatic flushing is off while records are added and is switched on again after the loop.
    records.SetAutoFlush(FALSE);
    // The column road is tried first; the message cursor is walked only when it reports false, so
    // no sample is added by both.
    if (AddColumnRecords(records, fields, stream->GetSubject(IDataStream::kStreamViewSubject))) {
        // By the stream's columns.
    }
    else if (IMessageCursor* cursor = stream->GetMessageCursor(); cursor && !cursor->IsEmpty()) {
        LoadProgress steps(progress);
        // The end is tested after the message is handled, so the last one is included; the loop
        // therefore needs a cursor that is not empty, as checked above.
        for (cursor->MoveFirst();; cursor->MoveNext()) {
            BuildProblemPoints(records, fields, *cursor);
            steps.Step();
            if (cursor->IsLastMessage())
                break;
        }
    }
    records.SetAutoFlush(TRUE);
    m_bLabelsBlank = true;
    InitRender();
}

void CAutoCoverLayer::BuildProblemPoints(moLib::CMoRecordset& records, moLib::CMoFields& fields, IMessageCursor& cursor)
{
    // The segment first: most messages lie on none.
    const int segment = m_pProbeData->GetSegmentNo(&cursor);
    if (segment <= 0)
        return;
    const CString level = GetLevelFieldName();
    if (level.IsEmpty() || cursor.GetFieldText(level).IsEmpty())
        return;
    const CString lonText = cursor.GetIEText(kLongitudeId);
    const CString latText = cursor.GetIEText(kLatitudeId);
    if (lonText.IsEmpty() || latText.IsEmpty())
        return;
    const double lon = std::atof(lonText.GetString());
    const double lat = std::atof(latText.GetString());
    // Coordinates out of range are dropped, and so is a sample that IsLastLocation matches, before
    // it can touch the segment or the records.
    if (!IsValidLont(lon) || !IsValidLati(lat) || IsLastLocation(lon, lat))
        return;
    // This must come before AddFeature: it sets m_nLastSegment, which RecordValue writes into the
    // point's segment field.
    AddSegmentPoint(segment, lon, lat);
    AddFeature(records, lon, lat, [&] {
        RecordValue(fields, cursor);
        CreatePoint(fields, cursor, lon, lat);
    });
}

void CAutoCoverLayer::RecordValue(moLib::CMoFields& fields, IMessageCursor& cursor)
{
    const CString ci = cursor.GetIEString(kCellId);
    fields.Item(MapNameOf("MessageID")).SetValue(static_cast<double>(cursor.GetMessageID()));
    // A message without a CI is stored as -255, so a later opening of the saved file draws no cell
    // line for it.
    fields.Item(MapNameOf("CI")).SetValue(NumberOf(ci));
    fields.Item(MapNameOf("PCCPCH_RSCP")).SetValue(NumberOf(cursor.GetIEText(kLevelId)));
    fields.Item(kSegmentField).SetValue(static_cast<double>(m_nLastSegment));
    if (IsTDProblemLayer() != 1)
        return;
    if (m_pKind->column == AutoCoverColumn::Interference)
        fields.Item(MapNameOf("PCCPCH_CIR")).SetValue(NumberOf(cursor.GetIEText(kInterferenceId)));
    // The indoor flag comes from the cell database by CI. With no CI, or when the lookup does not
    // return 1, the field is not written.
    if (m_pKind->column == AutoCoverColumn::Indoor && !ci.IsEmpty() && std::atoi(ci.GetString()) != -255) {
        CellParamRecord cell;
        IDBMapper* mapper = CFactory::Instance()->CreateDBMapper();
        if (mapper && mapper->GetCellByCI(std::atoi(ci.GetString()), cell) == 1)
            fields.Item(kIndoorField).SetValue(static_cast<double>(cell.Indoor));
    }
}

void CAutoCoverLayer::CreatePoint(moLib::CMoFields& fields, IMessageCursor& cursor, double x, double y)
{
    moLib::CMoPoint point;
    if (!point.CreateDispatch("MapObjects2.Point"))
        throw CString("创建点失败");
    // The offset is in metres and the coordinates in degrees, so it is converted for each axis.
    point.SetX(x + MeterToLon(m_dOffsetX));
    point.SetY(y + MeterToLat(m_dOffsetY));
    fields.Item("Shape").SetValue(point);
    const int messageId = cursor.GetMessageID();
    // The index and the cell line take the shifted position, so they agree with the point as
    // drawn.
    m_featureIndex.Insert(messageId, point.GetX(), point.GetY());
    AddCellLine(messageId, cursor.GetIEString(kCellId), point.GetX(), point.GetY());
}

void CAutoCoverLayer::AddSegmentPoint(int segment, double lon, double lat)
{
    // Adds the same offset as CreatePoint, so the segment line runs through the drawn points.
    AddPlacedSegmentPoint(segment, lon + MeterToLon(m_dOffsetX), lat + MeterToLat(m_dOffsetY));
}

void CAutoCoverLayer::AddPlacedSegmentPoint(int segment, double x, double y)
{
    // A segment number that comes back after another segment starts its collection again.
    if (segment != m_nLastSegment)
        m_mapSegPoints[segment] = moLib::CMoPoints::Make();
    moLib::CMoPoint point;
    if (point.CreateDispatch("MapObjects2.Point")) {
        point.SetX(x);
        point.SetY(y);
        m_mapSegPoints[segment].Add(point);
    }
    m_nLastSegment = segment;
}

void CAutoCoverLayer::AddCellLine(int messageId, const CString& ciText, double x, double y)
{
    const int ci = ciText.IsEmpty() ? -255 : std::atoi(ciText.GetString());
    if (ci == -255)
        return;
    // A cell is looked up once and remembered even when its shape is empty, so a cell that is not
    // drawn costs no further searches. Its first message is noted at the same time, drawn or not.
    auto cell = m_mapCellPoints.find(ci);
    if (cell == m_mapCellPoints.end()) {
        cell = m_mapCellPoints.emplace(ci, ViewAccess::GetMapMgr(m_pView).FindCellShape(-255, ci)).first;
        m_mapFirstPoints.emplace(ci, messageId);
    }
    if (cell->second.IsEmpty())
        return;
    CellLineRecord line;
    line.dFromX = x;
    line.dFromY = y;
    line.dToX = cell->second.GetX();
    line.dToY = cell->second.GetY();
    line.dLength = 0.0;
    // emplace keeps an existing entry, so a message id that comes again keeps its first line.
    m_mapCellLines.emplace(messageId, line);
}

void CAutoCoverLayer::BuildServingLines(int messageId, std::vector<CellLineRecord>& lines)
{
    // Must run before the search: after opening from a file the map is filled only here. The
    // result is then one line, or none when the point has no CI or its cell is not drawn.
    TakeFileCellLines();
    lines.clear();
    if (const auto line = m_mapCellLines.find(messageId); line != m_mapCellLines.end())
        lines.push_back(line->second);
}

void CAutoCoverLayer::ExtendExtentToLayer()
{
    ZoomToLayer();
}
