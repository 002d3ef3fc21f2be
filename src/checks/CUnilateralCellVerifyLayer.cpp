/*
 * Gathers both ends of the one-way relations during a load and makes line items from the same
 * subject. InitData empties the sets before the base load, TakeCellRow fills them row by row, and
 * ZoomToLayer uses the serving cells. PrepareItems reads the subject again instead of the sets,
 * because it needs the pairs.
 */
#include "checks/CUnilateralCellVerifyLayer.h"

#include "layers/LayerManagerServices.h"
#include "layers/ViewAccess.h"
#include "network/ProtocolTypeEnum.h"

namespace {
constexpr const char* kNeighbourPrefix = "NborCell.";

}  // namespace

void CUnilateralCellVerifyLayer::InitData(ISubject* subject)
{
    m_setServingCells.clear();
    m_setNeighbourCells.clear();
    CCellCheckLayer::InitData(subject);
}

CellKey CUnilateralCellVerifyLayer::RowCell(const CellRowSet& rows, std::size_t row, const char* ciField,
                                            const char* lacField)
{
    double ci = -255.0;
    double lac = -255.0;
    rows.RowFieldValue(row, rows.FindColumn(ciField), ci);
    // On other networks the LAC stays -255, so their keys differ by CI alone.
    if (GetProtocolType() == GSM)
        rows.RowFieldValue(row, rows.FindColumn(lacField), lac);
    return {static_cast<int>(ci), static_cast<int>(lac)};
}

int CUnilateralCellVerifyLayer::FindCellColumn(const IQueryRowReader& rows, const CString& name)
{
    const int own = rows.FindColumn(name);
    // A plain "CellName" wins; only when it is missing is "NborCell.CellName" tried.
    return own >= 0 ? own : rows.FindColumn(kNeighbourPrefix + name);
}

bool CUnilateralCellVerifyLayer::TakeCellRow(const CellRowSet& rows, std::size_t row)
{
    // insert reports true only for a new key. Relations 10 to 7, 11 to 7 and 12 to 8 take the
    // first and third rows, yet all of 10, 11 and 12 are remembered as serving cells.
    const bool taken = m_setNeighbourCells.insert(RowCell(rows, row, "NborCellCI", "NborCellLAC")).second;
    m_setServingCells.insert(RowCell(rows, row, "ServCellCI", "ServCellLAC"));
    return taken;
}

void CUnilateralCellVerifyLayer::PrepareItems()
{
    CCellCheckLayer::PrepareItems();
    ISubject* subject = GetSubject();
    if (!m_vecItems.empty() || !subject)
        return;
    LayerManagerServices& manager = ViewAccess::GetMapMgr(m_pView);
    ISubject* const subjects[] = {subject};
    const CellRowSet rows(
        subjects, [this](const IQueryRowReader& reader, const CString& name) { return FindCellColumn(reader, name); });
    for (std::size_t row = 0; row < rows.Size(); ++row) {
        const auto [neighbourCI, neighbourLAC] = RowCell(rows, row, "NborCellCI", "NborCellLAC");
        const auto [servingCI, servingLAC] = RowCell(rows, row, "ServCellCI", "ServCellLAC");
        // FindCellShape takes the LAC first, the reverse of the order in the key.
        const moLib::CMoPoint neighbour = manager.FindCellShape(neighbourLAC, neighbourCI);
        const moLib::CMoPoint serving = manager.FindCellShape(servingLAC, servingCI);
        if (neighbour.IsEmpty() || serving.IsEmpty())
            continue;
        // The neighbour must be the first point: the single head of a one-way item points at the
        // first point.
        AddItem(
            std::make_unique<CCellCheckItem>(neighbour.GetX(), neighbour.GetY(), serving.GetX(), serving.GetY(), 1));
    }
}

void CUnilateralCellVerifyLayer::ZoomToLayer()
{
    LayerManagerServices& manager = ViewAccess::GetMapMgr(m_pView);
    std::vector<moLib::CMoShape> sectors;
    for (const auto& [ci, lac] : m_setServingCells)
        sectors.push_back(manager.GetTopCellSector(ci, lac));
    manager.ZoomToLayerWith(m_strLayerName, sectors);
}
