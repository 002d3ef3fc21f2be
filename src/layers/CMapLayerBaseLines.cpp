// The layer base's lines to cells: the five line symbols and the labels' text symbol from the
// system configuration, the lines from a sample to its cells, the per-record caches of computed
// lines and their drawing on the map.
#include "layers/CMapLayerBase.h"

#include "basekit/config/CSystemConfig.h"
#include "layers/CLayerObserver.h"
#include "layers/LayerManagerServices.h"
#include "layers/SampleCell.h"
#include "layers/ViewAccess.h"
#include "listenkit/ISubject.h"
#include "mapctl/CMap1Ex.h"
#include "mapctl/CreateLine.h"
#include "molib/symbols/CMoFont.h"

#include <algorithm>

namespace {

// The text symbol's alignment: the label's left edge on the line's middle, hanging below it.
constexpr long kLabelHorizontalAlignment = moLib::moAlignLeft;
constexpr long kLabelVerticalAlignment = moLib::moAlignTop;
constexpr long kLabelPoints = 9;
// 700 is the usual weight of bold type.
constexpr short kLabelWeight = 700;

// The colour, width and style of line-setting entry (0 to 4).
void TakeLineEntry(moLib::CMoSymbol& symbol, int entry)
{
    // The settings are read at each call, so calling this again on an existing symbol brings it up
    // to date.
    const struct_LineSetting& setting = g_systemConfig.GetLineInfo();
    symbol.SetColor(setting.crLineColor[entry]);
    symbol.SetSize(setting.nLineWidth[entry]);
    symbol.SetStyle(setting.nLineStyle[entry]);
}

// A line symbol of line-setting entry (0 to 4); FALSE when it cannot be made.
BOOL MakeLineSymbol(moLib::CMoSymbol& symbol, int entry)
{
    if (!symbol.CreateDispatch("MapObjects2.Symbol"))
        return FALSE;
    symbol.SetSymbolType(moLib::moLineSymbol);
    TakeLineEntry(symbol, entry);
    return TRUE;
}

// Appends the cached lines of key, computing them on a miss with build.
template <class Build>
void AppendCached(std::map<int, std::vector<CellLineRecord>>& cache, int key, std::vector<CellLineRecord>& lines,
                  Build build)
{
    // A key whose build gives no lines is cached too, as an empty list, and is not built again
    // until ClearLineCache.
    auto found = cache.find(key);
    if (found == cache.end()) {
        std::vector<CellLineRecord> built;
        // Built into a local list first, so a build that throws leaves no half-filled entry in the
        // cache.
        build(key, built);
        found = cache.emplace(key, std::move(built)).first;
    }
    lines.insert(lines.end(), found->second.begin(), found->second.end());
}

}  // namespace

// Cached lines are never compared with the data they came from, so this must be called when that
// data changes. The lines already gathered for drawing stay until ClearLines.
void CMapLayerBase::ClearLineCache()
{
    m_mapServingLineCache.clear();
    m_mapNeighbourLineCache.clear();
}

BOOL CMapLayerBase::CreateLineSymbols()
{
    // All three are made before a member is touched: when one cannot be made, the layer keeps the
    // symbols it had.
    std::array<moLib::CMoSymbol, 3> symbols;
    for (moLib::CMoSymbol& symbol : symbols) {
        if (!symbol.CreateDispatch("MapObjects2.Symbol"))
            return FALSE;
    }
    for (int entry = 0; entry < 3; ++entry) {
        symbols[entry].SetSymbolType(moLib::moLineSymbol);
        TakeLineEntry(symbols[entry], entry);
        m_lineSymbols[entry] = symbols[entry];
    }
    return TRUE;
}

// Entry 3 is the symbol that DrawCellLines uses for neighbour lines. It is made directly in the
// member, unlike the first three.
BOOL CMapLayerBase::CreateLineSymbol4()
{
    return MakeLineSymbol(m_lineSymbols[3], 3);
}

BOOL CMapLayerBase::CreateLineSymbol5()
{
    return MakeLineSymbol(m_lineSymbols[4], 4);
}

BOOL CMapLayerBase::CreateTextSymbol()
{
    if (!m_textSymbol.CreateDispatch("MapObjects2.TextSymbol"))
        return FALSE;
    moLib::CMoFont font;
    font.SetName("Arial");
    font.SetSize(kLabelPoints);
    font.SetWeight(kLabelWeight);
    font.SetCharset(0);
    // The text symbol takes the font as a dispatch object, so name, size and weight are set before
    // it is handed over.
    m_textSymbol.SetFont(font.GetFontDispatch());
    m_textSymbol.SetColor(0);
    m_textSymbol.SetHorizontalAlignment(kLabelHorizontalAlignment);
    m_textSymbol.SetVerticalAlignment(kLabelVerticalAlignment);
    return TRUE;
}

// Takes changed settings into the symbols that exist. Those not made yet are skipped, as they read
// the settings when they are created.
void CMapLayerBase::RefreshLineSymbols()
{
    for (int entry = 0; entry < static_cast<int>(m_lineSymbols.size()); ++entry) {
        if (!m_lineSymbols[entry].IsEmpty())
            TakeLineEntry(m_lineSymbols[entry], entry);
    }
}

// Empties just the lists to be drawn. The caches stay, so selecting the same sample again costs no
// new computing.
void CMapLayerBase::ClearLines()
{
    m_vecServingLines.clear();
    m_vecNeighbourLines.clear();
}

void CMapLayerBase::ShowCellLines() {}

BOOL CMapLayerBase::ShowSampleCellLines(int neighbourParameterLabels)
{
    // The order matters: SelectIfSelectable is not called when the cell layer of this protocol is
    // hidden.
    if (!ViewAccess::GetMapMgr(m_pView).IsCellLayerVisible(GetProtocolType()) || !SelectIfSelectable())
        return FALSE;
    if (g_systemConfig.GetLineToCell())
        DrawServingLines();
    if (g_systemConfig.GetLineToAdjCell())
        DrawNeighbourLines(neighbourParameterLabels);
    // TRUE says that drawing was allowed, not that a line was drawn; both line settings may be
    // off.
    return TRUE;
}

// Fills in the start of the line alone, from the feature as placed on the map. A key without a
// feature, such as a record skipped in loading, gives no line.
std::optional<CellLineRecord> CMapLayerBase::LineFromFeature(int key)
{
    const std::optional<std::size_t> place = m_featureIndex.Find(key);
    if (!place)
        return std::nullopt;
    CellLineRecord start;
    start.dFromX = m_featureIndex.At(*place).x;
    start.dFromY = m_featureIndex.At(*place).y;
    return start;
}

void CMapLayerBase::VisitSampleOfKey(int key, const std::function<void(ISubject*, const CellLineRecord&)>& visit)
{
    const std::optional<CellLineRecord> start = LineFromFeature(key);
    ISubject* subject = m_pObserver->GetSubject();
    if (!start || !subject)
        return;
    // The iteration has to stay in scope while visit runs, because visit reads the subject at the
    // record of key. A visitor must not keep the subject's values for reading later.
    const SampleIteration iteration(subject, key);
    visit(subject, *start);
}

// Both arguments are copies, so the caller's sample and start stay as they were whatever happens
// here.
std::optional<CellLineRecord> CMapLayerBase::ServingCellLine(SampleCell sample, CellLineRecord start)
{
    // Runs before lac and ci are used, so that the search and the distance go by the cell chosen
    // here.
    start.nFirstFlag = sample.ChooseServingCell();
    const moLib::CMoPoint cell = ViewAccess::GetMapMgr(m_pView).FindCellShape(sample.lac, sample.ci);
    if (cell.IsEmpty())
        return std::nullopt;
    // The end is set before DistanceToCell, which receives the whole line.
    start.dToX = cell.GetX();
    start.dToY = cell.GetY();
    start.dLength = DistanceToCell(sample.protocol, start, sample.ci, sample.lac);
    return start;
}

// Adds to the lines already gathered, so ClearLines has to come first when just the present
// selection should show. Returns 0 without a selection and otherwise 1, even if no line was found.
int CMapLayerBase::SelectSampleLines()
{
    int selectMode = -1;
    const LPDISPATCH selection = ViewAccess::GetMapMgr(m_pView).GetSelectedRecords(m_strLayerName, &selectMode);
    if (!selection)
        return 0;
    for (const int messageId : MessageIdsOfSelection(selection, selectMode)) {
        GetServingLines(messageId, m_vecServingLines);
        GetNeighbourLines(messageId, m_vecNeighbourLines);
    }
    return 1;
}

std::optional<CellLineRecord> CMapLayerBase::SampleServingLine(int key, const CString& labelField)
{
    std::optional<CellLineRecord> line;
    const int protocol = GetProtocolType();
    // The label and the carrier flag are read in here, while the subject stands at the record. If
    // the key has no feature or there is no subject, this does not run and line stays empty.
    VisitSampleOfKey(key, [&](ISubject* subject, CellLineRecord start) {
        const SampleCell sample = SampleCell::Read(subject, protocol);
        subject->GetNborText(labelField, start.strLabel);
        start.nSecondFlag = sample.CarrierFlag(subject);
        line = ServingCellLine(sample, start);
    });
    return line;
}

std::optional<CellLineRecord> CMapLayerBase::NeighbourCellLine(ISubject* subject, int protocol, int index,
                                                               CellLineRecord start, double* heardLevel)
{
    const std::optional<NeighbourCell> neighbour =
        NeighbourCell::Find(subject, protocol, index, ViewAccess::GetMapMgr(m_pView));
    if (!neighbour)
        return std::nullopt;
    start.dToX = neighbour->point.GetX();
    start.dToY = neighbour->point.GetY();
    start.dLength = DistanceToCell(protocol, start, neighbour->ci, neighbour->lac);
    // Written just when the neighbour was found; a caller that does not need the level passes
    // null.
    if (heardLevel)
        *heardLevel = neighbour->level;
    return start;
}

void CMapLayerBase::DrawServingLines()
{
    DrawCellLines(1, 1, 1);
}

void CMapLayerBase::DrawNeighbourLines(int parameterLabels)
{
    DrawCellLines(0, parameterLabels, 1);
}

// -1 stands for no limit, see the count in DrawCellLines.
int CMapLayerBase::GetNeighbourLineCount()
{
    return -1;
}

// Appends to lines and does not clear it, so the lines of several samples can be gathered in one
// list.
void CMapLayerBase::GetServingLines(int key, std::vector<CellLineRecord>& lines)
{
    AppendCached(m_mapServingLineCache, key, lines,
                 [this](int id, std::vector<CellLineRecord>& built) { BuildServingLines(id, built); });
}

void CMapLayerBase::GetNeighbourLines(int key, std::vector<CellLineRecord>& lines)
{
    AppendCached(m_mapNeighbourLineCache, key, lines,
                 [this](int id, std::vector<CellLineRecord>& built) { BuildNeighbourLines(id, built); });
}

// By default a layer has no lines; the empty result is cached like any other.
void CMapLayerBase::BuildServingLines(int, std::vector<CellLineRecord>&) {}
void CMapLayerBase::BuildNeighbourLines(int, std::vector<CellLineRecord>&) {}

void CMapLayerBase::DrawCellLines(int serving, int parameterLabels, int distanceLabels)
{
    const std::vector<CellLineRecord>& lines = serving ? m_vecServingLines : m_vecNeighbourLines;
    std::size_t count = lines.size();
    // The limit goes through unsigned, so -1 becomes 4294967295 and the minimum keeps all the
    // lines. With 6 lines, a limit of 3 draws the first 3.
    if (!serving)
        count = std::min(count, static_cast<std::size_t>(static_cast<unsigned>(GetNeighbourLineCount())));
    if (count == 0)
        return;
    // One point serves all the labels; DrawLineLabel moves it for each line.
    moLib::CMoPoint labelPoint;
    if (!labelPoint.CreateDispatch("MapObjects2.Point"))
        return;
    moLib::CMap1Ex* map = ViewAccess::GetMapPtr(m_pView);
    const bool labelled = !ViewAccess::GetMapMgr(m_pView).IsCellLayer(m_strLayerName);
    for (std::size_t i = 0; i < count; ++i) {
        const CellLineRecord& line = lines[i];
        const moLib::CMoLine shape = CreateLine(line.dFromX, line.dFromY, line.dToX, line.dToY);
        if (!serving) {
            map->DrawShape(shape, m_lineSymbols[3].GetDispatch());
        }
        else if (line.nFirstFlag == 0 && line.nSecondFlag == 0) {
            // Both flags 0: the line is drawn with symbol 1 and then symbol 2 over it.
            map->DrawShape(shape, m_lineSymbols[1].GetDispatch());
            map->DrawShape(shape, m_lineSymbols[2].GetDispatch());
        }
        else {
            // With only the first flag 0 the symbol is 2, with only the second flag 0 it is 1, and
            // with neither 0 it is 0. Flags 0 and 5 thus give symbol 2.
            const int symbol = line.nFirstFlag == 0 ? 2 : line.nSecondFlag == 0 ? 1 : 0;
            map->DrawShape(shape, m_lineSymbols[symbol].GetDispatch());
        }
        if (labelled)
            DrawLineLabel(line, parameterLabels, distanceLabels, labelPoint);
    }
}

void CMapLayerBase::DrawLineLabel(const CellLineRecord& line, int parameterLabels, int distanceLabels,
                                  moLib::CMoPoint& labelPoint)
{
    // The label sits at the middle of the line: from x 10 to x 14 it is placed at 12.
    labelPoint.SetX((line.dFromX + line.dToX) * 0.5);
    labelPoint.SetY((line.dFromY + line.dToY) * 0.5);
    CString text;
    // Each part needs both the caller's flag and the user's setting, so either can switch it off.
    if (parameterLabels && g_systemConfig.IsLabelLineByParam())
        text += line.strLabel;
    if (distanceLabels && g_systemConfig.IsLabelLineByDis()) {
        const CString distance = FormatLineLabel(line);
        // The separator is added just between two texts that are both there: "A" and 120 metres
        // give "A:  120.0(m)", the distance alone gives "120.0(m)".
        if (!distance.IsEmpty() && !text.IsEmpty())
            text += ":  ";
        text += distance;
    }
    ViewAccess::GetMapPtr(m_pView)->DrawText(text.GetString(), labelPoint, m_textSymbol.GetDispatch());
}

CString CMapLayerBase::FormatLineLabel(const CellLineRecord& line)
{
    CString text;
    // One decimal: a length of 1234.56 becomes "1234.6(m)".
    text.Format("%.1f(m)", line.dLength);
    return text;
}
