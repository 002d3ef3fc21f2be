#include "checks/CTdGsmCellLayer.h"

#include "basekit/util/Palette.h"
#include "checks/GsmChannelGroups.h"
#include "layers/TableDescBuilder.h"
#include "molib/geometry/ShapeType.h"

#include <array>
#include <memory>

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

void CTdGsmCellLayer::SetCellFields(moLib::CMoFields& fields, const std::vector<CString>& names, ISubject* record)
{
    CCellLayer::SetCellFields(fields, names, record);
    const bool td = IsTdRecord(record);
    fields.Item("Protocol").SetValue(static_cast<long>(td ? 0 : 1));
    fields.Item(kGroupField).SetValue(static_cast<long>(td ? checks::kTdCellGroup : GsmGroupOf(record)));
}

COLORREF CTdGsmCellLayer::NewLegendColour(std::size_t entry, const CString& value)
{
    if (m_strValueField == kGroupField) {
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
    m_pGsmCells = subject;
    LoadCellsOf(tdCells, subject);
    m_pGsmCells = nullptr;
}

void CTdGsmCellLayer::ReadCellKey(ISubject* record, int& ci, int& lac)
{
    double value = -255.0;
    ci = GetRecordDouble(record, "CI", value) ? static_cast<int>(value) : -255;
    value = -255.0;
    lac = GetRecordDouble(record, "LAC", value) ? static_cast<int>(value) : -255;
}
