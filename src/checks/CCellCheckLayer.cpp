// The cell check layers' base: symbols, the load with the selected cell and its mark, the
// protocol, the colours and the distances between cells.
#include "checks/CCellCheckLayer.h"

#include "basekit/config/CSystemConfig.h"
#include "basekit/db/AdoTypes.h"
#include "basekit/geo/GeoMath.h"
#include "basekit/util/Palette.h"
#include "cells/CellRowSet.h"
#include "checks/CellRecordsInOrder.h"
#include "forgeworks/CFactory.h"
#include "forgeworks/IDBMapper.h"
#include "layers/CLayerObserver.h"
#include "listenkit/ISubject.h"
#include "molib/symbols/CMoFont.h"
#include "network/ProtocolTypeEnum.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

constexpr COLORREF kLineColour = 0xFF0000;  // blue
constexpr COLORREF kTextColour = 0x0000FF;  // red
constexpr COLORREF kCircleColour = 0xFFFFFF;
constexpr short kLineSize = 2;
constexpr long kTextPoints = 10;
constexpr short kTextWeight = 700;
constexpr int kMarkPrecision = 12;
// The values of the mark field.
constexpr int kSelectedCell = 0;
// NewLegendColour compares the legend values with the texts "0" and "1", so these numbers and
// those texts have to change together.
constexpr int kOtherCell = 1;

}  // namespace

CCellCheckLayer::CCellCheckLayer(CGeopane* view) : CCellLayer(view)
{
    // A symbol whose dispatch cannot be created stays empty, and the drawing code tests IsEmpty
    // before using it.
    if (m_symLine.CreateDispatch("MapObjects2.Symbol")) {
        m_symLine.SetSymbolType(moLib::moLineSymbol);
        m_symLine.SetColor(kLineColour);
        m_symLine.SetSize(kLineSize);
        m_symLine.SetStyle(moLib::moSolidLine);
    }
    // Without the text symbol the layer is not set up further.
    if (!m_symText.CreateDispatch("MapObjects2.TextSymbol"))
        return;
    moLib::CMoFont font;
    font.SetName("Arial");
    font.SetSize(kTextPoints);
    font.SetWeight(kTextWeight);
    font.SetCharset(0);
    m_symText.SetFont(font.GetFontDispatch());
    m_symText.SetColor(kTextColour);
    m_symText.SetHorizontalAlignment(moLib::moAlignLeft);
    m_symText.SetVerticalAlignment(moLib::moAlignTop);
    // Reached only once the text symbol exists, so a failure there leaves this symbol empty too.
    // DrawRadiusCircle then skips the circle but still queues its radius line.
    if (m_symCircle.CreateDispatch("MapObjects2.Symbol")) {
        m_symCircle.SetSymbolType(moLib::moFillSymbol);
        m_symCircle.SetColor(kCircleColour);
        m_symCircle.SetOutlineColor(0);
        m_symCircle.SetSize(kLineSize);
        // The transparent fill keeps the cells under the circle visible; the black outline is what
        // shows.
        m_symCircle.SetStyle(moLib::moTransparentFill);
    }
}

CCellCheckLayer::~CCellCheckLayer() = default;

int CCellCheckLayer::GetProtocolType()
{
    // Zero means not worked out yet. While the name is empty nothing is stored, so an early call
    // does not settle the protocol; once stored, a later change of name has no effect on it.
    if (m_nProtocol == 0 && !m_strLayerName.IsEmpty())
        m_nProtocol = m_strLayerName.Find("_GSM") >= 0 ? GSM : TDSCDMA;
    return m_nProtocol;
}

int CCellCheckLayer::BuildTableDesc()
{
    if (!CCellLayer::BuildTableDesc())
        return FALSE;
    CTableDescItem mark;
    // The count of fields before the mark is added is the next free zero-based index, so the mark
    // comes after the base layer's fields. With 20 fields there, numbered 0 to 19, it gets 20.
    mark.m_nIndex = static_cast<int>(m_tableDesc.GetFieldNames().size());
    mark.m_strName = kMainField;
    mark.m_nType = adInteger;
    mark.m_nPrecision = kMarkPrecision;
    m_tableDesc.AddItem(mark);
    return TRUE;
}

void CCellCheckLayer::InitData(ISubject* subject)
{
    // Set ahead of the early return, so that items made from an earlier load are dropped at the
    // next drawing even when nothing is loaded here.
    m_bItemsDirty = 1;
    if (!subject || GetMapLayer().IsEmpty())
        return;
    // The list below holds plain pointers, so this owner has to live until LoadCells returns. The
    // selected cell goes last, after the check's own cells.
    const std::unique_ptr<ISubject> selected = SelectedCellSubject();
    std::vector<ISubject*> subjects = {subject};
    if (selected)
        subjects.push_back(selected.get());
    LoadCells(subjects);
}

void CCellCheckLayer::Reload(ISubject* subject)
{
    InitData(subject);
}

std::unique_ptr<ISubject> CCellCheckLayer::SelectedCellSubject()
{
    const bool byCI = GetProtocolType() == TDSCDMA;
    IDBMapper* mapper = CFactory::Instance()->CreateDBMapper();
    // A CI alone identifies the cell on TD-SCDMA layers, while GSM layers need the LAC as well.
    // With CI 1234 and LAC still -255, a TD-SCDMA layer queries "CI = 1234" and a GSM layer gets
    // null.
    if (m_nSelCI == -255 || (!byCI && m_nSelLAC == -255) || !mapper)
        return nullptr;
    std::unique_ptr<ISubject> subject(CFactory::Instance()->CreateSubject(2));
    subject->SetIndexField("CellSynIndex");
    CString filter;
    if (byCI)
        filter.Format("CI = %d", m_nSelCI);
    else
        filter.Format("CI = %d AND LAC = %d", m_nSelCI, m_nSelLAC);
    mapper->LoadCellsToSubject(0, subject.get(), GetProtocolType(), filter);
    return subject;
}

std::unique_ptr<ISubject> CCellCheckLayer::LoadTdCells(const std::set<int>& cis)
{
    // Blocks of this many ascending CIs, each in CellSynIndex order: the order the cells are added in.
    constexpr std::size_t kCellsPerBlock = 500;
    IDBMapper* mapper = CFactory::Instance()->CreateDBMapper();
    if (!mapper || cis.empty())
        return nullptr;
    // The set iterates in ascending order, so rank / 500 gives the block: ranks 0 to 499 fall in
    // block 0, 500 to 999 in block 1. The map also serves as the membership test for the records
    // read below.
    std::unordered_map<int, std::size_t> blockOf;
    std::size_t rank = 0;
    for (const int ci : cis)
        blockOf.emplace(ci, rank++ / kCellsPerBlock);
    // The whole table is the one the cell layers show, already read: no statement of its own.
    std::unique_ptr<ISubject> all(CFactory::Instance()->CreateSubject(2));
    all->SetIndexField("CellSynIndex");
    mapper->LoadCellsToSubject(0, all.get(), TDSCDMA, "");
    std::vector<std::pair<std::size_t, int>> chosen;  // block, position in all
    int position = 0;
    ForEachRecord(all.get(), [&] {
        double ci = -255.0;
        // Only a whole number equals a CI; an empty CI is none.
        if (all->GetFieldValue("CI", ci) && ci != -255.0 && ci == std::trunc(ci) && std::abs(ci) < 2147483648.0) {
            // The range test above keeps this cast defined, because converting a double outside
            // the int range is undefined behaviour. A CI of 12.5 has already been dropped by the
            // trunc comparison.
            if (const auto block = blockOf.find(static_cast<int>(ci)); block != blockOf.end())
                chosen.emplace_back(block->second, position);
        }
        // Counts skipped records too, since the number is an index into the whole subject and not
        // into the chosen cells.
        ++position;
    });
    // Stability keeps the CellSynIndex order inside each block. Records at positions 0, 1, 2, 3 in
    // blocks 1, 0, 1, 0 come out as 1, 3, 0, 2; an unstable sort could swap cells within a block.
    std::stable_sort(chosen.begin(), chosen.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> positions;
    positions.reserve(chosen.size());
    for (const auto& [block, at] : chosen)
        positions.push_back(at);
    // The full subject moves into the result together with the positions, which mean nothing
    // without it.
    return std::make_unique<CellRecordsInOrder>(std::move(all), std::move(positions));
}

void CCellCheckLayer::LoadCellsOf(const std::set<int>& cis, ISubject* then)
{
    // Null when no CIs are given; the records of then are still loaded in that case. As in
    // InitData, the owner has to outlast the LoadCells call that uses the raw pointers.
    const std::unique_ptr<ISubject> cells = LoadTdCells(cis);
    std::vector<ISubject*> subjects;
    if (cells)
        subjects.push_back(cells.get());
    if (then)
        subjects.push_back(then);
    LoadCells(subjects);
}

CCellLayer::RowNumbers CCellCheckLayer::OwnFieldNumbers(const CString& name, const CellRowSet& rows)
{
    if (name != kMainField)
        return {};
    const bool byCI = GetProtocolType() == TDSCDMA;
    const int ci = rows.FindColumn("CI");
    const int lac = byCI ? -1 : rows.FindColumn("LAC");
    // The rows are captured by reference, so the function must not be used after they are gone.
    // The selection is copied, so changing the selected cell later does not alter marks already
    // being computed. The columns are looked up once here instead of for each row.
    return [&rows, ci, lac, byCI, selCI = m_nSelCI, selLAC = m_nSelLAC](std::size_t row) {
        double cellCI = -255.0;
        double cellLAC = -255.0;
        // An empty CI reads as -255 and is ruled out before the comparison, so it cannot match an
        // unset selection, which is -255 as well. On TD-SCDMA layers byCI ends the test before the
        // LAC column, left at -1, is read.
        const bool selected =
            rows.RowFieldValue(row, ci, cellCI) && cellCI != -255.0 && static_cast<int>(cellCI) == selCI &&
            (byCI ||
             (rows.RowFieldValue(row, lac, cellLAC) && cellLAC != -255.0 && static_cast<int>(cellLAC) == selLAC));
        return static_cast<double>(selected ? kSelectedCell : kOtherCell);
    };
}

COLORREF CCellCheckLayer::NewLegendColour(std::size_t entry, const CString& value)
{
    // Only a legend by the mark field takes the configured colours; other fields, and other values
    // of this one, take the palette colour of their entry number.
    if (m_strValueField == kMainField) {
        const tagImageVerifySetting& setting = g_systemConfig.GetImageVerifyInfo();
        if (value == "0")
            return setting.crMainCell;
        if (value == "1")
            return setting.crOtherCell;
    }
    return GetNextColor(static_cast<int>(entry));
}

int CCellCheckLayer::LocateByMessageID(double, double)
{
    return 1;
}

void CCellCheckLayer::ClearLineCache()
{
    // Clearing the list destroys the items, so pointers obtained through GetItems or handed to
    // DrawItem dangle after this call.
    CCellLayer::ClearLineCache();
    m_vecItems.clear();
}

ISubject* CCellCheckLayer::GetSubject() const
{
    return m_pObserver ? m_pObserver->GetSubject() : nullptr;
}

std::optional<double> CCellCheckLayer::GetCellDistanceByCI(int ci1, int ci2)
{
    IDBMapper* mapper = CFactory::Instance()->CreateDBMapper();
    CellParamRecord first;
    CellParamRecord second;
    if (!mapper || !mapper->GetCellByCI(ci1, first) || !mapper->GetCellByCI(ci2, second))
        return std::nullopt;
    return CalDistance(first.Longitude, first.Latitude, second.Longitude, second.Latitude);
}

CString CCellCheckLayer::FormatCellDistance(int ci1, int ci2)
{
    CString text;
    // Tests whether a distance exists, not its value: two cells on one spot give "Dis:0.0(m)", an
    // unknown cell gives an empty text.
    if (const std::optional<double> metres = GetCellDistanceByCI(ci1, ci2))
        text.Format("Dis:%.1f(m)", *metres);
    return text;
}
