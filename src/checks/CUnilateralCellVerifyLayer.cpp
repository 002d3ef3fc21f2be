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
    m_mapReadNames.clear();
    CCellCheckLayer::InitData(subject);
}

template <class Value, class Read>
int CUnilateralCellVerifyLayer::ReadField(const CString& name, Value& value, Read read)
{
    const auto known = m_mapReadNames.find(name.str());
    if (known != m_mapReadNames.end())
        return read(known->second, value);
    if (read(name, value)) {
        m_mapReadNames.emplace(name.str(), name);
        return 1;
    }
    const CString prefixed = kNeighbourPrefix + name;
    const int found = read(prefixed, value);
    // A field under neither name is asked for under its own from now on.
    m_mapReadNames.emplace(name.str(), found ? prefixed : name);
    return found;
}

int CUnilateralCellVerifyLayer::GetRecordDouble(ISubject* record, const CString& name, double& value)
{
    return ReadField(name, value, [&](const CString& field, double& out) {
        return CCellCheckLayer::GetRecordDouble(record, field, out);
    });
}

int CUnilateralCellVerifyLayer::GetRecordString(ISubject* record, const CString& name, CString& value)
{
    return ReadField(name, value, [&](const CString& field, CString& out) {
        return CCellCheckLayer::GetRecordString(record, field, out);
    });
}

CellKey CUnilateralCellVerifyLayer::RecordCell(ISubject* record, const char* ciField, const char* lacField)
{
    double ci = -255.0;
    double lac = -255.0;
    GetRecordDouble(record, ciField, ci);
    if (GetProtocolType() == GSM)
        GetRecordDouble(record, lacField, lac);
    return {static_cast<int>(ci), static_cast<int>(lac)};
}

CellKey CUnilateralCellVerifyLayer::RowCell(const CellRowSet& rows, std::size_t row, const char* ciField,
                                            const char* lacField)
{
    double ci = -255.0;
    double lac = -255.0;
    rows.RowFieldValue(row, rows.FindColumn(ciField), ci);
    if (GetProtocolType() == GSM)
        rows.RowFieldValue(row, rows.FindColumn(lacField), lac);
    return {static_cast<int>(ci), static_cast<int>(lac)};
}

int CUnilateralCellVerifyLayer::FindCellColumn(const IQueryRowReader& rows, const CString& name)
{
    const int own = rows.FindColumn(name);
    return own >= 0 ? own : rows.FindColumn(kNeighbourPrefix + name);
}

bool CUnilateralCellVerifyLayer::TakeCellRow(const CellRowSet& rows, std::size_t row)
{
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
    ForEachRecord(subject, [&] {
        const auto [neighbourCI, neighbourLAC] = RecordCell(subject, "NborCellCI", "NborCellLAC");
        const auto [servingCI, servingLAC] = RecordCell(subject, "ServCellCI", "ServCellLAC");
        const moLib::CMoPoint neighbour = manager.FindCellShape(neighbourLAC, neighbourCI);
        const moLib::CMoPoint serving = manager.FindCellShape(servingLAC, servingCI);
        if (neighbour.IsEmpty() || serving.IsEmpty())
            return;
        AddItem(
            std::make_unique<CCellCheckItem>(neighbour.GetX(), neighbour.GetY(), serving.GetX(), serving.GetY(), 1));
    });
}

void CUnilateralCellVerifyLayer::ZoomToLayer()
{
    LayerManagerServices& manager = ViewAccess::GetMapMgr(m_pView);
    std::vector<moLib::CMoShape> sectors;
    for (const auto& [ci, lac] : m_setServingCells)
        sectors.push_back(manager.GetTopCellSector(ci, lac));
    manager.ZoomToLayerWith(m_strLayerName, sectors);
}
