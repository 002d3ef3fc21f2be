/*
 * Keeps one cell number beside each point's value and draws a selected point's line to that cell.
 * PointOfSample asks the virtual RecordValue for value and cell, and drops samples without a
 * value. On selection, StoredCell reads the number back, and it decides which of the two line
 * builders draws.
 */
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

moLib::AttributeValue CSingleCellCoverageBase::OwnFieldValue(std::size_t place, const SamplePoint& point)
{
    if (place == 0)
        return point.value;
    return static_cast<long>(point.cells.First());
}

std::optional<SamplePoint> CSingleCellCoverageBase::PointOfSample(const SampleReading& sample)
{
    const SamplePoint point = RecordValue(sample);
    if (point.value == -255.0)
        return std::nullopt;
    return point;
}

SamplePoint CSingleCellCoverageBase::RecordValue(const SampleReading&)
{
    return {};
}

std::optional<int> CSingleCellCoverageBase::StoredCell(int messageId)
{
    const moLib::CMoRecordset record = RecordOfMessage(messageId);
    if (record.IsEmpty())
        return std::nullopt;
    const moLib::AttributeValue value = record.GetFields().Item(kCellField).GetValue();
    // OwnFieldValue supplies a long, but a number that comes back as a double is accepted too.
    if (const long* cell = std::get_if<long>(&value))
        return static_cast<int>(*cell);
    if (const double* cell = std::get_if<double>(&value))
        return static_cast<int>(*cell);
    return std::nullopt;
}

void CSingleCellCoverageBase::BuildServingLines(int messageId, std::vector<CellLineRecord>& lines)
{
    lines.clear();
    // An empty optional never equals 0, so a point whose record is not found gets no line.
    if (StoredCell(messageId) == 0)
        MakeServingLines(messageId, lines);
}

void CSingleCellCoverageBase::BuildNeighbourLines(int messageId, std::vector<CellLineRecord>& lines)
{
    lines.clear();
    // A stored 3 becomes field index 2; 0 is the serving cell and -1 no cell, so neither draws
    // here.
    if (const std::optional<int> cell = StoredCell(messageId); cell && *cell > 0)
        MakeNeighbourLines(messageId, {*cell - 1}, lines, 0);
}
