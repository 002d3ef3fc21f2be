/*
 * Gives the TD-to-GSM layers their table, field values, legend colours and load. LoadTdAndGsmCells
 * marks the subject as the source of the GSM cells while the load runs, and rows are told apart by
 * comparing their subject with that mark. The group of a GSM row comes from the derived class
 * through GsmGroupOf.
 */
#include "checks/CTdGsmCellLayer.h"

#include "basekit/util/Palette.h"
#include "checks/GsmChannelGroups.h"
#include "layers/TableDescBuilder.h"
#include "molib/geometry/ShapeType.h"

#include <array>
#include <memory>
#include <utility>

namespace {
constexpr int kTextSize = 256;
constexpr int kNumberPrecision = 12;
// The colours of groups 0 to 3.
constexpr std::array<COLORREF, 4> kGroupColours = {0x00FF00, 0xFFB3B3, 0xFF96FF, 0x00DCDC};
}  // namespace

int CTdGsmCellLayer::BuildTableDesc()
{
    m_tableDesc.SetSymbolType(moLib::moShapeTypePolygon);
    TableDescBuilder table(m_tableDesc);
    table.Text("CellName", kTextSize);
    table.Integer("Protocol", kNumberPrecision);
    table.Integer(kGroupField, kNumberPrecision);
    table.Text(kLabelField, kTextSize);
    return TRUE;
}

CCellLayer::RowNumbers CTdGsmCellLayer::OwnFieldNumbers(const CString& name, const CellRowSet& rows)
{
    if (name == "Protocol")
        return [this, &rows](std::size_t row) { return IsTdRow(rows, row) ? 0.0 : 1.0; };
    if (name != kGroupField)
        return {};
    const int ci = rows.FindColumn("CI");
    const int lac = rows.FindColumn("LAC");
    // The columns are looked up once, outside the function run per row. It holds rows by
    // reference, so the row set must outlive it.
    return [this, &rows, ci, lac](std::size_t row) {
        if (IsTdRow(rows, row))
            return static_cast<double>(checks::kTdCellGroup);
        const auto [cellCI, cellLAC] = KeyAt(rows, row, ci, lac);
        return static_cast<double>(GsmGroupOf(cellCI, cellLAC));
    };
}

COLORREF CTdGsmCellLayer::NewLegendColour(std::size_t entry, const CString& value)
{
    if (m_strValueField == kGroupField) {
        // The legend value is the group number as text: "2" takes kGroupColours[2], while "4"
        // matches nothing and gets the next general colour.
        for (std::size_t group = 0; group < kGroupColours.size(); ++group) {
            CString text;
            text.Format("%d", static_cast<int>(group));
            if (value == text)
                return kGroupColours[group];
        }
    }
    return GetNextColor(static_cast<int>(entry));
}

void CTdGsmCellLayer::LoadTdAndGsmCells(ISubject* subject, const std::set<int>& tdCells)
{
    // Set before the load, since its rows are classified by this pointer. While it is null,
    // IsTdRecord is true for any non-null subject.
    m_pGsmCells = subject;
    LoadCellsOf(tdCells, subject);
    m_pGsmCells = nullptr;
}

std::pair<int, int> CTdGsmCellLayer::KeyAt(const CellRowSet& rows, std::size_t row, int ciColumn, int lacColumn)
{
    double value = -255.0;
    // A failed read yields -255 whatever it left in value.
    const int ci = rows.RowFieldValue(row, ciColumn, value) ? static_cast<int>(value) : -255;
    value = -255.0;
    const int lac = rows.RowFieldValue(row, lacColumn, value) ? static_cast<int>(value) : -255;
    return {ci, lac};
}

std::pair<int, int> CTdGsmCellLayer::KeyAt(const CellRowSet& rows, std::size_t row)
{
    // Searches both columns on each call; loops over many rows do better to find them once and use
    // the other overload.
    return KeyAt(rows, row, rows.FindColumn("CI"), rows.FindColumn("LAC"));
}
