#include "coverage/CSingleCellCoverageBase.h"

#include "layers/TableDescBuilder.h"
#include "network/CellLookups.h"

int CSingleCellCoverageBase::BuildTableDesc()
{
    CCoverageLayer::BuildTableDesc();
    m_bAdjTable = HasNeighbourRelations(GetProtocolType());
    return 1;
}

void CSingleCellCoverageBase::AddOwnFields(TableDescBuilder& table)
{
    table.Integer(kCellField, 12);
}

std::vector<CString> CSingleCellCoverageBase::OwnFieldNames()
{
    return {m_strValueField, kCellField};
}

void CSingleCellCoverageBase::WriteOwnFields(std::vector<moLib::CMoField>& targets)
{
    targets[0].SetValue(m_dValue);
    targets[1].SetValue(m_nCellIndex);
}

bool CSingleCellCoverageBase::QualifiesRecord(ISubject* subject)
{
    return RecordValue(subject) != -255.0;
}

double CSingleCellCoverageBase::RecordValue(ISubject*)
{
    m_nCellIndex = -1;
    return -255.0;
}

std::optional<int> CSingleCellCoverageBase::StoredCell(int messageId)
{
    const moLib::CMoRecordset record = RecordOfMessage(messageId);
    if (record.IsEmpty())
        return std::nullopt;
    const moLib::AttributeValue value = record.GetFields().Item(kCellField).GetValue();
    if (const long* cell = std::get_if<long>(&value))
        return static_cast<int>(*cell);
    if (const double* cell = std::get_if<double>(&value))
        return static_cast<int>(*cell);
    return std::nullopt;
}

void CSingleCellCoverageBase::BuildServingLines(int messageId, std::vector<CellLineRecord>& lines)
{
    lines.clear();
    if (StoredCell(messageId) == 0)
        MakeServingLines(messageId, lines);
}

void CSingleCellCoverageBase::BuildNeighbourLines(int messageId, std::vector<CellLineRecord>& lines)
{
    lines.clear();
    if (const std::optional<int> cell = StoredCell(messageId); cell && *cell > 0)
        MakeNeighbourLines(messageId, {*cell - 1}, lines, 0);
}
