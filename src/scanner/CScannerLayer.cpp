/*
 * Does the work shared by scanner layers whose points hold a value, a main cell and some listed
 * cells. These are written either record by record, with WriteOwnFields taking m_dPointValue,
 * m_mainCell and m_listedCells, or by columns, with MakeOwnColumnFills asking ColumnPointValues
 * for each row. Lines are made later from the stored point record, not from the stream: its fields
 * become PointCells, which LinesOfPoint turns into labelled lines. LoadAnalysis sets
 * m_pStreamView, which AnalysedSamplePosition needs and which GetColumnsOf uses to pair analysis
 * records with stream rows.
 */
#include "scanner/CScannerLayer.h"

#include "basekit/geo/GeoMath.h"
#include "basekit/project/CProject.h"
#include "feedsource/IDataStream.h"
#include "forgeworks/CFactory.h"
#include "forgeworks/IDBMapper.h"
#include "layers/LayerManagerServices.h"
#include "layers/SampleCell.h"
#include "layers/TableDescBuilder.h"
#include "layers/ViewAccess.h"
#include "listenkit/ISubject.h"
#include "molib/core/DrawingThreads.h"
#include "molib/data/table/AttributeColumn.h"
#include "scanner/ScanEntries.h"
#include "scanner/ScannedValue.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

CString MapNameOf(const char* ieName)
{
    return g_project->GetMapNameByIEName(ieName);
}

// A number of the field at the record it stands on; -255 when it holds none.
double NumberOf(const moLib::CMoField& field)
{
    if (field.IsEmpty())
        return -255.0;
    const moLib::AttributeValue value = field.GetValue();
    // Whole and decimal values both come out as double; any other kind of value falls through to
    // -255.
    if (const long* number = std::get_if<long>(&value))
        return static_cast<double>(*number);
    if (const double* number = std::get_if<double>(&value))
        return std::isnan(*number) ? -255.0 : *number;
    return -255.0;
}

// A field's number as a whole number; -255 beyond what an int holds.
int WholeOf(double number)
{
    // The test also catches NaN, whose comparison is false. 3e9 gives -255 rather than an
    // undefined conversion, and 12.7 gives 12.
    return std::abs(number) < 2e9 ? static_cast<int>(number) : -255;
}

int IntOf(const moLib::CMoField& field)
{
    return WholeOf(NumberOf(field));
}

IDBMapper* Mapper()
{
    return CFactory::Instance()->CreateDBMapper();
}

}  // namespace

CScannerLayer::CScannerLayer(CGeopane* view) : CCoverageLayer(view) {}

const CString& CScannerLayer::MainCodeField()
{
    // Looked up on the first call and kept for the life of the program, so the project must be
    // ready by then.
    static const CString name = MapNameOf("CellParameterID");
    return name;
}

const CString& CScannerLayer::MainChannelField()
{
    static const CString name = MapNameOf("UARFCN");
    return name;
}

CString CScannerLayer::ListedField(const char* prefix, int k)
{
    return CString(prefix + std::to_string(k));
}

int CScannerLayer::BuildTableDesc()
{
    m_tableDesc.SetSymbolType(21);
    TableDescBuilder table(m_tableDesc);
    table.Integer(MapNameOf("MessageID"), 8);
    table.Integer(MainCodeField(), 12);
    table.Integer(MainChannelField(), 12);
    // OwnFieldNames runs the same loop over m_nNborFieldCount; the count must be set before this
    // and stay unchanged, or names and columns no longer agree.
    for (int k = 0; k < m_nNborFieldCount; ++k) {
        table.Integer(ListedField(kListedCodeField, k), 12);
        table.Integer(ListedField(kListedChannelField, k), 12);
    }
    table.Double(m_strValueField, 15);
    table.Double(MapNameOf("Longitude"), 15);
    table.Double(MapNameOf("Latitude"), 15);
    table.Text(kLabelField, 256);
    m_ownFields.Name(m_tableDesc.GetFieldNames(), OwnFieldNames());
    return 1;
}

std::vector<CString> CScannerLayer::OwnFieldNames()
{
    std::vector<CString> names{m_strValueField};
    // The main-cell columns are in the table either way; without m_bOwnMainCell they are not named
    // as the layer's own, and WriteOwnFields leaves them out. With it and two listed cells there
    // are 1 + 2 + 4 = 7 names.
    if (m_bOwnMainCell) {
        names.push_back(MainCodeField());
        names.push_back(MainChannelField());
    }
    for (int k = 0; k < m_nNborFieldCount; ++k) {
        names.push_back(ListedField(kListedCodeField, k));
        names.push_back(ListedField(kListedChannelField, k));
    }
    return names;
}

void CScannerLayer::WriteOwnFields(std::vector<moLib::CMoField>& targets)
{
    // The targets are taken in the order of OwnFieldNames, so a change of order there must be
    // repeated here.
    auto target = targets.begin();
    (target++)->SetValue(m_dPointValue);
    if (m_bOwnMainCell) {
        (target++)->SetValue(m_mainCell.code);
        (target++)->SetValue(m_mainCell.channel);
    }
    // What is left comes in pairs of code and channel. Cells beyond the last column are dropped,
    // and columns beyond the last cell get a default ScannedCell.
    for (std::size_t k = 0; target != targets.end(); ++k) {
        const ScannedCell cell = k < m_listedCells.size() ? m_listedCells[k] : ScannedCell{};
        (target++)->SetValue(cell.code);
        (target++)->SetValue(cell.channel);
    }
}

CString CScannerLayer::MainCellLabel(int, int, int, const CString& valueText)
{
    return valueText;
}

CString CScannerLayer::ListedCellLabel(int, int code, int)
{
    return CString(std::to_string(code));
}

CScannerLayer::PointFields::PointFields(const moLib::CMoFields& record, const CString& valueField, int listed)
    : lon(record.Item(MapNameOf("Longitude"))), lat(record.Item(MapNameOf("Latitude"))),
      mainCode(record.Item(MainCodeField())), mainChannel(record.Item(MainChannelField())),
      value(record.Item(valueField))
{
    for (int k = 0; k < listed; ++k)
        listedCells.emplace_back(record.Item(ListedField(kListedCodeField, k)),
                                 record.Item(ListedField(kListedChannelField, k)));
}

// ScannedCell takes the channel first, while the fields are paired code first; swapping the two
// would still compile but look for the wrong cells.
CScannerLayer::PointCells::PointCells(const PointFields& point)
    : lon(NumberOf(point.lon)), lat(NumberOf(point.lat)), main{IntOf(point.mainChannel), IntOf(point.mainCode)}
{
    listed.reserve(point.listedCells.size());
    for (const auto& [codeField, channelField] : point.listedCells)
        listed.push_back({IntOf(channelField), IntOf(codeField)});
}

// Reads whole columns once, so that At can make the cells of many records without going back to
// the fields. The pointers in reads lead into m_listed, which has its full size from the start and
// must not grow meanwhile. Two listed cells make 4 + 4 = 8 reads.
CScannerLayer::PointColumns::PointColumns(const PointFields& point) : m_listed(point.listedCells.size())
{
    // The fields are read side by side on the drawing threads: each read fills its own column.
    std::vector<std::pair<const moLib::CMoField*, Numbers*>> reads = {{&point.lon, &m_lon},
                                                                      {&point.lat, &m_lat},
                                                                      {&point.mainCode, &m_mainCode},
                                                                      {&point.mainChannel, &m_mainChannel}};
    for (std::size_t k = 0; k < m_listed.size(); ++k) {
        reads.emplace_back(&point.listedCells[k].first, &m_listed[k].first);
        reads.emplace_back(&point.listedCells[k].second, &m_listed[k].second);
    }
    // The thread count is capped at the number of columns, as one column is never split between
    // threads.
    moLib::ForDrawingRanges(reads.size(), std::min<int>(static_cast<int>(reads.size()), moLib::DrawingThreadCount()),
                            [&reads](std::size_t begin, std::size_t end, int) {
                                for (std::size_t i = begin; i < end; ++i)
                                    *reads[i].second = Read(*reads[i].first);
                            });
}

CScannerLayer::PointColumns::Numbers CScannerLayer::PointColumns::Read(const moLib::CMoField& field)
{
    Numbers numbers;
    // Whatever a failed read left in numbers is discarded; the column is then empty and At answers
    // -255 for each of its records.
    if (field.IsEmpty() || !field.ReadNumbers(numbers))
        return {};
    return numbers;
}

double CScannerLayer::PointColumns::At(const Numbers& numbers, std::size_t record)
{
    // The bound is tested before the access, since a column that could not be read is empty.
    return record < numbers.size() && !std::isnan(numbers[record]) ? numbers[record] : -255.0;
}

CScannerLayer::PointCells CScannerLayer::PointColumns::At(std::size_t record) const
{
    std::vector<ScannedCell> listed;
    listed.reserve(m_listed.size());
    for (const auto& [codes, channels] : m_listed)
        listed.push_back({WholeOf(At(channels, record)), WholeOf(At(codes, record))});
    return PointCells(At(m_lon, record), At(m_lat, record),
                      {WholeOf(At(m_mainChannel, record)), WholeOf(At(m_mainCode, record))}, std::move(listed));
}

// A null list skips that kind of line. A cell for which no line is found adds nothing, so a list
// can be shorter than the cells given. Labels come from the virtual label methods, which are
// called before the cell is looked up.
void CScannerLayer::LinesOfPoint(int messageId, const CellLineRecord& start, const PointCells& cells,
                                 const CString& valueText, ScannedCellLines& lines, std::vector<CellLineRecord>* main,
                                 std::vector<CellLineRecord>* listed)
{
    const auto lineTo = [&](const ScannedCell& cell, const CString& label, std::vector<CellLineRecord>& to) {
        if (std::optional<CellLineRecord> line = lines.LineTo(start, cells.lon, cells.lat, cell.code, cell.channel)) {
            line->strLabel = label;
            to.push_back(std::move(*line));
        }
    };
    if (main)
        lineTo(cells.main, MainCellLabel(messageId, cells.main.code, cells.main.channel, valueText), *main);
    if (listed) {
        for (const ScannedCell& cell : cells.listed)
            lineTo(cell, ListedCellLabel(messageId, cell.code, cell.channel), *listed);
    }
}

void CScannerLayer::BuildServingLines(int messageId, std::vector<CellLineRecord>& lines)
{
    lines.clear();
    const moLib::CMoRecordset found = RecordOfMessage(messageId);
    // The feature is asked for only when the record exists; if either is lacking, the caller gets
    // an empty list.
    const std::optional<CellLineRecord> start = found.IsEmpty() ? std::nullopt : LineFromFeature(messageId);
    if (!start)
        return;
    ScannedCellLines cellLines(ViewAccess::GetMapMgr(m_pView));
    // Zero listed cells: main-cell lines do not need those fields, so they are not looked up.
    const PointFields point(found.GetFields(), m_strValueField, 0);
    LinesOfPoint(messageId, *start, PointCells(point), point.value.GetValueAsString(), cellLines, &lines, nullptr);
}

void CScannerLayer::BuildNeighbourLines(int messageId, std::vector<CellLineRecord>& lines)
{
    lines.clear();
    const moLib::CMoRecordset found = RecordOfMessage(messageId);
    const std::optional<CellLineRecord> start = found.IsEmpty() ? std::nullopt : LineFromFeature(messageId);
    if (!start)
        return;
    ScannedCellLines cellLines(ViewAccess::GetMapMgr(m_pView));
    const PointFields point(found.GetFields(), m_strValueField, m_nNborFieldCount);
    LinesOfPoint(messageId, *start, PointCells(point), point.value.GetValueAsString(), cellLines, nullptr, &lines);
}

void CScannerLayer::LoadAnalysis(ISubject* analysis)
{
    IDataStream* stream = analysis ? analysis->GetDataStream() : nullptr;
    // Assigned before the null test, so a call without a stream also forgets the view of an
    // earlier load.
    m_pStreamView = stream ? stream->GetSubject(IDataStream::kStreamViewSubject) : nullptr;
    if (!m_pStreamView)
        return;
    const SampleIteration samples(m_pStreamView);
    CCoverageLayer::InitData(analysis);
    // GetColumnsOf fills these rows and ColumnPointValues looks them up, so they are cleared only
    // after the base load.
    m_analysedRows.Clear();
}

std::optional<std::pair<double, double>> CScannerLayer::AnalysedSamplePosition(ISubject* analysis)
{
    double lon = -255.0;
    double lat = -255.0;
    // The order matters: the stream view must first stand on the analysed sample, then its
    // position is read, checked for validity and finally compared with the last location.
    // m_pStreamView must be set, as LoadAnalysis ensures before it starts the load.
    if (!m_pStreamView->LocateRecord(analysis->GetScanMessageID()) ||
        !GetFieldDouble(m_pStreamView, "Longitude", lon) || !GetFieldDouble(m_pStreamView, "Latitude", lat) ||
        !IsValidLont(lon) || !IsValidLati(lat) || IsLastLocation(lon, lat))
        return std::nullopt;
    return std::pair{lon, lat};
}

void CScannerLayer::TakeAnalysedCells(ISubject* analysis)
{
    m_mainCell = ScannedCell::Parse(analysis->GetMainCell());
    // Cleared even when the analysis gives no list, so that no cells of the previous sample
    // remain.
    m_listedCells.clear();
    if (const std::vector<CString>* list = analysis->GetCellList())
        for (const CString& text : *list)
            m_listedCells.push_back(ScannedCell::Parse(text));
}

std::vector<double> CScannerLayer::CollectScannedValues(short channel, short code, ISubject* subject,
                                                        const CString& prefix)
{
    return CollectScanned(SubjectScanSample(*this, subject, prefix), channel, code);
}

int CScannerLayer::GetDistanceRank(int ci, ISubject* subject)
{
    return DistanceRankOf(ScannedCellPlan::Of(Mapper(), ci), SubjectScanSample(*this, subject, ""));
}

double CScannerLayer::GetScannedValue(int ci, ISubject* subject, const CString& prefix)
{
    return ScannedValueOf(ScannedCellPlan::Of(Mapper(), ci), SubjectScanSample(*this, subject, prefix));
}

const LogStreamData* CScannerLayer::GetColumnsOf(ISubject* subject)
{
    // Any subject other than the stream view is taken as the analysis: it gets the stream view's
    // columns, and only if its records could be read against them; otherwise the answer is null.
    if (!m_pStreamView || subject == m_pStreamView)
        return CCoverageLayer::GetColumnsOf(subject);
    const LogStreamData* columns = CCoverageLayer::GetColumnsOf(m_pStreamView);
    return columns && m_analysedRows.Read(*subject, *columns) ? columns : nullptr;
}

void CScannerLayer::ColumnPointValues(std::uint32_t row, double& value, ScannedCell& main, std::span<ScannedCell> listed)
{
    const AnalysedRows::Record* record = m_analysedRows.OfRow(row);
    // A row without an analysis record keeps the values MakeOwnColumnFills put there beforehand,
    // -255 and default cells.
    if (!record)
        return;
    value = AnalysedValue(*record);
    main = record->main;
    const std::span<const ScannedCell> cells = m_analysedRows.CellsOf(*record);
    // Stops at the shorter side: surplus cells have no column, and missing ones keep their
    // defaults.
    for (std::size_t k = 0; k < listed.size() && k < cells.size(); ++k)
        listed[k] = cells[k];
}

double CScannerLayer::AnalysedValue(const AnalysedRows::Record&)
{
    return -255.0;
}

CMapLayerBase::OwnColumnFills CScannerLayer::MakeOwnColumnFills(const LogStreamData&,
                                                                const std::vector<std::uint32_t>& rows)
{
    // Every point's values, found once; each fill then copies one of them.
    const auto listedCount = static_cast<std::size_t>(std::max(m_nNborFieldCount, 0));
    // Shared ownership keeps these arrays alive for the returned fills, which run after this
    // method has ended.
    auto values = std::make_shared<std::vector<double>>(rows.size(), -255.0);
    auto mains = std::make_shared<std::vector<ScannedCell>>(rows.size());
    // One flat array holds the listed cells point after point: with 3 per point, cell 1 of point 2
    // is at 2 * 3 + 1 = 7.
    auto listed = std::make_shared<std::vector<ScannedCell>>(rows.size() * listedCount);
    for (std::size_t feature = 0; feature < rows.size(); ++feature)
        ColumnPointValues(rows[feature], (*values)[feature], (*mains)[feature],
                          std::span<ScannedCell>(*listed).subspan(feature * listedCount, listedCount));
    OwnColumnFills fills;
    const std::size_t count = rows.size();
    fills[m_strValueField] = [values, count](moLib::AttributeColumn& column) {
        column.AppendNumbers(count, [&](std::size_t feature) { return (*values)[feature]; });
    };
    // Stride and k let one routine serve both arrays: main cells use stride 1 and k 0, listed
    // cells their count and position; part picks code or channel.
    const auto fillCells = [&](const CString& name, const std::shared_ptr<std::vector<ScannedCell>>& cells,
                               std::size_t stride, std::size_t k, int ScannedCell::*part) {
        fills[name] = [cells, count, stride, k, part](moLib::AttributeColumn& column) {
            column.AppendNumbers(
                count, [&](std::size_t feature) { return static_cast<double>((*cells)[feature * stride + k].*part); });
        };
    };
    // The same condition as in OwnFieldNames, so both ways of loading write the same columns.
    if (m_bOwnMainCell) {
        fillCells(MainCodeField(), mains, 1, 0, &ScannedCell::code);
        fillCells(MainChannelField(), mains, 1, 0, &ScannedCell::channel);
    }
    for (std::size_t k = 0; k < listedCount; ++k) {
        fillCells(ListedField(kListedCodeField, static_cast<int>(k)), listed, listedCount, k, &ScannedCell::code);
        fillCells(ListedField(kListedChannelField, static_cast<int>(k)), listed, listedCount, k, &ScannedCell::channel);
    }
    return fills;
}
