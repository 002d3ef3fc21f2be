/*
 * Shows pilot pollution as points valued by their pilot count, with labelled lines to the main and
 * listed cells. Points load one by one or by columns, under matching conditions. FillAllLineCaches
 * makes the lines once and keeps them, by MessageID and as drawing lists, until ClearLineCache.
 * FillLines goes in passes: starts and reachable cells, cell positions on the calling thread,
 * lines in parts, then the joins. Labels come from the stream's columns or, without those, from
 * the stream view.
 */
#include "scanner/CPilotPollutionLayer.h"

#include "basekit/config/CSystemConfig.h"
#include "feedsource/IDataStream.h"
#include "layers/CLayerObserver.h"
#include "layers/LayerManagerServices.h"
#include "layers/MessageIdField.h"
#include "layers/SampleCell.h"
#include "layers/ViewAccess.h"
#include "listenkit/ISubject.h"
#include "mapctl/CMap1Ex.h"
#include "molib/core/DrawingThreads.h"
#include "network/CellLookups.h"
#include "network/ProtocolTypeEnum.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>

namespace {

// A line symbol drawn in another colour, style and size while the object lives.
class SymbolLook {
public:
    // The initialisers read the symbol's present look before the body changes it; the destructor
    // puts those values back.
    SymbolLook(moLib::CMoSymbol& symbol, COLORREF colour, short style, short size)
        : m_symbol(symbol), m_colour(symbol.GetColor()), m_style(symbol.GetStyle()), m_size(symbol.GetSize())
    {
        m_symbol.SetColor(colour);
        m_symbol.SetStyle(style);
        m_symbol.SetSize(size);
    }
    ~SymbolLook()
    {
        m_symbol.SetColor(m_colour);
        m_symbol.SetStyle(m_style);
        m_symbol.SetSize(m_size);
    }
    // Not copied, since a second object would restore the symbol a second time, perhaps after
    // another look had been set.
    SymbolLook(const SymbolLook&) = delete;
    SymbolLook& operator=(const SymbolLook&) = delete;

private:
    moLib::CMoSymbol& m_symbol;
    COLORREF m_colour;
    short m_style;
    short m_size;
};

// A COLORREF is laid out as 0x00BBGGRR, so the high FF is full blue and not red.
constexpr COLORREF kMainLineColour = 0xFF0000;  // blue
constexpr COLORREF kPolluterLineColour = 0x000000;

// Below this many points the lines are made on the calling thread alone.
constexpr std::size_t kPointsForThreads = 256;

void AddLabelledLines(const std::vector<CellLineRecord>& lines, moLib::LabelledLines& to)
{
    for (const CellLineRecord& line : lines)
        to.Add(line.dFromX, line.dFromY, line.dToX, line.dToY, line.strLabel.str());
}

}  // namespace

CPilotPollutionLayer::CPilotPollutionLayer(CGeopane* view) : CScannerLayer(view)
{
    m_strValueField = "PCCOUNT";
    m_nRenderMode = 0;
    m_strCaption = "初始化导频污染图层...";
}

ISubject* CPilotPollutionLayer::StreamView()
{
    ISubject* subject = m_pObserver->GetSubject();
    IDataStream* stream = subject ? subject->GetDataStream() : nullptr;
    return stream ? stream->GetSubject(IDataStream::kStreamViewSubject) : nullptr;
}

void CPilotPollutionLayer::InitData(ISubject* subject)
{
    if (!subject)
        return;
    if (const IDataStream* stream = subject->GetDataStream())
        m_nNborFieldCount = std::max(stream->GetFieldCount("UARFCN_Scan"), 0);
    // GetScanLevelText indexes these names up to m_nNborFieldCount, so they are rebuilt here
    // whenever the count may have changed. Without a stream the count keeps its earlier value.
    m_scanNames = ScanEntryNames(m_nNborFieldCount);
    if (CreateMapLayer())
        LoadAnalysis(subject);
}

void CPilotPollutionLayer::AddRecord(moLib::CMoRecordset& records, moLib::CMoFields& fields, ISubject* subject)
{
    AddScanRecord(records, fields, subject);
}

void CPilotPollutionLayer::AddScanRecord(moLib::CMoRecordset& records, moLib::CMoFields& fields, ISubject* subject)
{
    const int count = subject->GetCellCount();
    if (count <= 0 || subject->GetScanMessageID() <= 0)
        return;
    // A sample whose list does not match its count has no attributes to show: no point.
    const std::vector<CString>* list = subject->GetCellList();
    // A count of 3 with only two listed cells, for example, gives no point.
    if (!list || static_cast<int>(list->size()) != count)
        return;
    const std::optional<std::pair<double, double>> position = AnalysedSamplePosition(subject);
    if (!position)
        return;
    m_dPointValue = count;
    TakeAnalysedCells(subject);
    AddPointRecord(records, fields, m_pStreamView, position->first, position->second);
}

CMapLayerBase::ColumnRowTest CPilotPollutionLayer::MakeColumnRowTest(const LogStreamData& columns)
{
    // Shared so that the reader lives as long as the returned test, which also uses the layer and
    // must not outlast it.
    auto positions = std::make_shared<ScanColumns>(columns, "");
    return [this, positions](std::size_t begin, std::size_t end, std::vector<std::uint32_t>& rows) {
        for (std::size_t row = begin; row < end; ++row) {
            const AnalysedRows::Record* record = m_analysedRows.OfRow(row);
            // The same conditions as in AddScanRecord, read from the stored record; the two must
            // change together, or the same analysis would give different points depending on how
            // it is loaded.
            if (record && record->cellCount > 0 && record->messageId > 0 && record->hasList &&
                static_cast<int>(record->listed) == record->cellCount && positions->HasValidPosition(row))
                rows.push_back(static_cast<std::uint32_t>(row));
        }
    };
}

double CPilotPollutionLayer::AnalysedValue(const AnalysedRows::Record& record)
{
    return record.cellCount;
}

// Looks for the columns on the first call and remembers a failure too, so a stream without columns
// is not asked again for each label. FillLines calls this before its threads start, so their own
// calls only read what is already there.
const ScanLevelColumns* CPilotPollutionLayer::LevelColumns()
{
    if (!m_bLevelColumnsSought) {
        m_bLevelColumnsSought = true;
        if (const LogStreamData* columns = CMapLayerBase::GetColumnsOf(StreamView()))
            m_levelColumns.emplace(*columns, m_scanNames);
    }
    return m_levelColumns ? &*m_levelColumns : nullptr;
}

CString CPilotPollutionLayer::GetScanLevelText(int messageId, int code, int channel)
{
    // With columns the label needs no move of the stream view and touches no cached sample, which
    // is what lets several threads ask for labels at once.
    if (const ScanLevelColumns* columns = LevelColumns())
        return columns->Of(messageId, code, channel);
    // The id is stored before anything can fail. If the view is missing or has no such sample, the
    // list stays empty and further lines of that sample get an empty label without another
    // attempt.
    if (messageId != m_nScanMessage) {
        // A sample's levels are read once for all its lines.
        m_nScanMessage = messageId;
        m_scannedLevels.clear();
        ISubject* view = StreamView();
        if (!view)
            return CString();
        const SampleIteration sample(view, messageId);
        // Without this test the levels of whatever sample the view stands on would be kept under
        // the wrong MessageID.
        if (view->GetCurMessageID() != messageId)
            return CString();
        for (int i = 0; i < m_nNborFieldCount; ++i) {
            ScannedLevel entry;
            // An entry is kept only if its code, channel and level text can all be read; a gap in
            // the fields is passed over and does not end the loop.
            if (view->GetIEValue(m_scanNames.code[i], entry.code) &&
                view->GetIEValue(m_scanNames.channel[i], entry.channel) &&
                view->GetIEText(m_scanNames.level[i], entry.text))
                m_scannedLevels.push_back(entry);
        }
    }
    // Both code and channel must match, and the first such entry wins.
    for (const ScannedLevel& entry : m_scannedLevels)
        if (entry.code == code && entry.channel == channel)
            return entry.text;
    return CString();
}

// The text offered as the last argument is ignored: the main line shows the scanned level.
CString CPilotPollutionLayer::MainCellLabel(int messageId, int code, int channel, const CString&)
{
    return GetScanLevelText(messageId, code, channel);
}

CString CPilotPollutionLayer::ListedCellLabel(int messageId, int code, int channel)
{
    return GetScanLevelText(messageId, code, channel);
}

// Besides the lines, this forgets the cached sample and the level columns, so the next fill looks
// at the stream afresh. Resetting the lines without the flags would leave the layer without
// prepared lines, as FillAllLineCaches would not run FillLines again.
void CPilotPollutionLayer::ClearLineCache()
{
    CScannerLayer::ClearLineCache();
    m_mainLinesOf.Clear();
    m_polluterLinesOf.Clear();
    m_allMainLines.Clear();
    m_allPolluterLines.Clear();
    m_bLinesFilled = false;
    m_nScanMessage = -1;
    m_levelColumns.reset();
    m_bLevelColumnsSought = false;
}

bool CPilotPollutionLayer::FillAllLineCaches()
{
    if (!m_bLinesFilled) {
        // Set before the fill, so a fill that finds no points is not repeated at each drawing.
        m_bLinesFilled = true;
        FillLines();
    }
    // Lines the base class has cached count as well, even when none were prepared here.
    return !m_mainLinesOf.IsEmpty() || !m_mapServingLineCache.empty() || !m_mapNeighbourLineCache.empty();
}

// Adds the prepared lines to what the caller's vector already holds; a key without prepared lines
// is left to the base class.
void CPilotPollutionLayer::GetServingLines(int key, std::vector<CellLineRecord>& lines)
{
    if (const auto made = m_mainLinesOf.Of(key))
        lines.insert(lines.end(), made->begin(), made->end());
    else
        CScannerLayer::GetServingLines(key, lines);
}

void CPilotPollutionLayer::GetNeighbourLines(int key, std::vector<CellLineRecord>& lines)
{
    if (const auto made = m_polluterLinesOf.Of(key))
        lines.insert(lines.end(), made->begin(), made->end());
    else
        CScannerLayer::GetNeighbourLines(key, lines);
}

// Pairs MessageIDs with record numbers, ascending and without repeats. It is empty when the layer
// has no MessageID field or the field's numbers cannot be read.
std::vector<std::pair<int, std::size_t>> CPilotPollutionLayer::PointRecords(const moLib::CMoRecordset& records)
{
    std::vector<double> ids;
    if (const moLib::CMoField idField = records.GetFields().Item(kMessageIdField);
        idField.IsEmpty() || !idField.ReadNumbers(ids))
        return {};
    std::vector<std::pair<int, std::size_t>> taken;
    taken.reserve(ids.size());
    for (std::size_t record = 0; record < ids.size(); ++record) {
        // A NaN stands for no usable id; it could neither be converted to an integer nor be
        // ordered by the sort below.
        if (std::isnan(ids[record]))
            continue;
        taken.emplace_back(static_cast<int>(static_cast<long>(ids[record])), record);
    }
    // The records are in MessageID order unless the stream's were not.
    const auto before = [](const auto& a, const auto& b) { return a.first < b.first; };
    // The sort is stable so that records with equal ids stay in record order, which decides the
    // one that survives below.
    if (!std::is_sorted(taken.begin(), taken.end(), before))
        std::stable_sort(taken.begin(), taken.end(), before);
    const auto same = [](const auto& a, const auto& b) { return a.first == b.first; };
    // The first record of an id is kept: ids 7, 5, 7 in records 0, 1, 2 become (5, 1), (7, 0).
    taken.erase(std::unique(taken.begin(), taken.end(), same), taken.end());
    return taken;
}

// Makes the lines of the layer's points and leaves them in the four line members. The passes
// depend on each other: the last one reads the starts set by the first and the cell ends found in
// between, so their order cannot change.
void CPilotPollutionLayer::FillLines()
{
    const moLib::CMoMapLayer layer = GetMapLayer();
    if (layer.IsEmpty())
        return;
    const moLib::CMoRecordset records = layer.GetRecords();
    const PointColumns columns(PointFields(records.GetFields(), m_strValueField, m_nNborFieldCount));
    struct Point {
        int messageId;
        std::size_t record;
        std::optional<CellLineRecord> start;
    };
    std::vector<Point> points;
    for (const auto& [messageId, record] : PointRecords(records))
        points.push_back({messageId, record, std::nullopt});
    // Where the labels are read from the stream's columns the lines are made on the drawing
    // threads, which then only read the feature index and the data mapper's cells.
    const bool apart = LevelColumns() != nullptr;
    if (apart)
        PrepareCellLookups();
    // Comes before the first ranges, whose threads only read the index.
    m_featureIndex.Seal();
    // With 8 drawing threads and 1000 points there are 32 parts; from 16 threads on the cap of 64
    // holds. Without level columns there is a single part, because GetScanLevelText then moves the
    // stream view and rewrites the cached sample, which threads must not do side by side.
    const int parts = apart && points.size() >= kPointsForThreads ? std::min(moLib::DrawingThreadCount() * 4, 64) : 1;
    // Each point's start, and the cells its lines can end at (each part's once).
    std::vector<std::vector<std::pair<int, int>>> reached(static_cast<std::size_t>(parts));
    moLib::ForDrawingRanges(points.size(), parts, [&](std::size_t begin, std::size_t end, int part) {
        // Each part writes to its own slot and to its own points, so no lock is needed.
        std::vector<std::pair<int, int>>& cells = reached[static_cast<std::size_t>(part)];
        for (std::size_t i = begin; i < end; ++i) {
            Point& point = points[i];
            point.start = LineFromFeature(point.messageId);
            // A point without a start gets no lines, so its cells need no look-up.
            if (!point.start)
                continue;
            const PointCells scanned = columns.At(point.record);
            const auto reach = [&](const ScannedCell& cell) {
                if (const auto found = ScannedCellLines::CellAt(scanned.lon, scanned.lat, cell.code, cell.channel))
                    cells.push_back(*found);
            };
            reach(scanned.main);
            for (const ScannedCell& cell : scanned.listed)
                reach(cell);
        }
        // A cell reached by several points of the part is kept once. Another part may still name
        // it, and the memo then meets it again.
        std::sort(cells.begin(), cells.end());
        cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    });
    // Their drawn points and positions, each found once on this thread: the map manager's
    // look-ups are not for the drawing threads, and threads that wait for each other's look-ups
    // make the lines no faster than one.
    LayerManagerServices& manager = ViewAccess::GetMapMgr(m_pView);
    // Declared outside the passes because the line makers below hold a pointer to it.
    CellEndMemo ends;
    // The results are dropped on purpose: the calls are made to fill the memo.
    for (const std::vector<std::pair<int, int>>& cells : reached)
        for (const auto& [lac, ci] : cells)
            (void)ends.Of(manager, lac, ci);
    // The lines, each part's by MessageID and as drawn, joined below. The main line's label is the
    // level scanned there, not the point's value.
    std::vector<LinesByKey::Part> partMains(static_cast<std::size_t>(parts));
    std::vector<LinesByKey::Part> partPolluters(static_cast<std::size_t>(parts));
    std::vector<moLib::LabelledLines> drawnMains(static_cast<std::size_t>(parts));
    std::vector<moLib::LabelledLines> drawnPolluters(static_cast<std::size_t>(parts));
    moLib::ForDrawingRanges(points.size(), parts, [&](std::size_t begin, std::size_t end, int part) {
        const auto at = static_cast<std::size_t>(part);
        // Each range has a line maker of its own; what they share is the memo filled above.
        ScannedCellLines lines(manager, &ends);
        std::vector<CellLineRecord> main;
        std::vector<CellLineRecord> polluting;
        for (std::size_t i = begin; i < end; ++i) {
            // The two buffers are reused from point to point. They are cleared even for a point
            // without a start, which would otherwise be given the lines of the point before it.
            main.clear();
            polluting.clear();
            if (points[i].start)
                LinesOfPoint(points[i].messageId, *points[i].start, columns.At(points[i].record), CString(), lines,
                             &main, &polluting);
            AddLabelledLines(main, drawnMains[at]);
            AddLabelledLines(polluting, drawnPolluters[at]);
            // The points are in ascending MessageID order without repeats, so a range adds its
            // keys in that order too. A point without a start is added with empty lists.
            partMains[at].Add(points[i].messageId, main);
            partPolluters[at].Add(points[i].messageId, polluting);
        }
        partMains[at].Seal();
        partPolluters[at].Seal();
    });
    // Each part let go once joined.
    const auto join = [](std::vector<moLib::LabelledLines>& parts, moLib::LabelledLines& to) {
        // The total is reserved first, so the target need not grow while the parts are appended:
        // 10 lines already there and parts of 3 and 4 reserve 17.
        std::size_t count = to.Lines().size();
        for (const moLib::LabelledLines& part : parts)
            count += part.Lines().size();
        to.Reserve(count);
        for (moLib::LabelledLines& part : parts) {
            to.Append(part);
            part = moLib::LabelledLines();
        }
    };
    // The four are apart from each other: joined side by side.
    const std::function<void()> joins[] = {
        [&] { m_mainLinesOf.Join(partMains); }, [&] { m_polluterLinesOf.Join(partPolluters); },
        [&] { join(drawnMains, m_allMainLines); }, [&] { join(drawnPolluters, m_allPolluterLines); }};
    // With one part the four joins run one after another in a single range; otherwise each can
    // have a range of its own. Each join writes a different member and reads a different set of
    // parts.
    moLib::ForDrawingRanges(std::size(joins), parts > 1 ? static_cast<int>(std::size(joins)) : 1,
                            [&joins](std::size_t begin, std::size_t end, int) {
                                for (std::size_t i = begin; i < end; ++i)
                                    joins[i]();
                            });
}

void CPilotPollutionLayer::ShowCellLines()
{
    // While the layer's stream is not open (a layer reopened with its project), the network is
    // TD-SCDMA's, whose channels and codes its columns name.
    const int protocol = GetProtocolType() != 0 ? GetProtocolType() : TDSCDMA;
    // The visibility test comes first, so the lines are not made while the network's cells are
    // hidden.
    if (ViewAccess::GetMapMgr(m_pView).IsCellLayerVisible(protocol) && FillAllLineCaches()) {
        // Drawn as the base draws lines with their parameter labels and without distances.
        moLib::CMap1Ex* map = ViewAccess::GetMapPtr(m_pView);
        // Labels need the system setting, and are left out when the manager counts this layer
        // itself as a cell layer; a null label symbol then goes to the map.
        const bool labelled =
            g_systemConfig.IsLabelLineByParam() && !ViewAccess::GetMapMgr(m_pView).IsCellLayer(m_strLayerName);
        const LPDISPATCH labels = labelled ? m_textSymbol.GetDispatch() : nullptr;
        {
            // The inner block ends this look right after the main lines, giving the symbol its own
            // colour, style and size back.
            const SymbolLook look(m_lineSymbols[0], kMainLineColour, 0, 2);
            map->DrawLabelledLines(m_allMainLines, m_lineSymbols[0].GetDispatch(), labels);
        }
        const SymbolLook look(m_lineSymbols[3], kPolluterLineColour, 0, 1);
        map->DrawLabelledLines(m_allPolluterLines, m_lineSymbols[3].GetDispatch(), labels);
    }
    // Runs whether or not lines were drawn above, and after both changed symbols have been
    // restored, so the base draws with their usual look.
    CCoverageLayer::ShowCellLines();
}
