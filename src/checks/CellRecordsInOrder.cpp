/*
 * Walks chosen records of a subject in a chosen order without copying them. The cursor is an index
 * into m_positions, and each move ends in Stand, which puts the owned subject on the matching
 * record so that field reads can pass straight through. The row readers ignore the cursor and
 * translate the row number themselves.
 */
#include "checks/CellRecordsInOrder.h"

#include <algorithm>

// m_rows points into the object m_all owns, so m_all has to be declared, and thus initialised,
// before it.
CellRecordsInOrder::CellRecordsInOrder(std::unique_ptr<ISubject> all, std::vector<int> positions)
    : m_all(std::move(all)), m_rows(dynamic_cast<const IQueryRowReader*>(m_all.get())),
      m_positions(std::move(positions))
{
    MoveFirst();
}

int CellRecordsInOrder::IsEmpty()
{
    return m_positions.empty() ? 1 : 0;
}

void CellRecordsInOrder::MoveFirst()
{
    m_current = 0;
    Stand();
}

int CellRecordsInOrder::MoveNext(int nStep)
{
    if (m_positions.empty() || m_current + 1 >= m_positions.size() || nStep <= 0)
        return 0;
    // A step too far stops on the last record: with three records, 5 steps from index 1 give index
    // 2 and return 1, and the next call returns 0.
    m_current = std::min(m_positions.size() - 1, m_current + static_cast<std::size_t>(nStep));
    Stand();
    return 1;
}

int CellRecordsInOrder::IsLastRecord()
{
    return m_positions.empty() || m_current + 1 == m_positions.size() ? 1 : 0;
}

int CellRecordsInOrder::GetRecordTotal()
{
    return static_cast<int>(m_positions.size());
}

int CellRecordsInOrder::GetFieldValue(const CString& strField, double& dValue)
{
    return m_positions.empty() ? 0 : m_all->GetFieldValue(strField, dValue);
}

int CellRecordsInOrder::GetFieldText(const CString& strField, CString& strValue)
{
    return m_positions.empty() ? 0 : m_all->GetFieldText(strField, strValue);
}

int CellRecordsInOrder::GetFieldNames(int nMax, std::vector<CString>& vecNames)
{
    return m_all->GetFieldNames(nMax, vecNames);
}

int CellRecordsInOrder::GetChangedCellIndex()
{
    return m_positions.empty() ? -1 : m_all->GetChangedCellIndex();
}

void CellRecordsInOrder::Stand()
{
    if (m_positions.empty())
        return;
    // Positions may run backwards, so the subject is rewound each time: position 4 is MoveFirst
    // and then MoveNext(4).
    m_all->MoveFirst();
    if (const int position = m_positions[m_current]; position > 0)
        m_all->MoveNext(position);
}

int CellRecordsInOrder::FindColumn(const CString& name) const
{
    return m_rows ? m_rows->FindColumn(name) : -1;
}

int CellRecordsInOrder::RowFieldValue(std::size_t row, int column, double& value) const
{
    // With positions 4, 0, 2, row 0 reads row 4 of the subject.
    return m_rows && row < m_positions.size()
               ? m_rows->RowFieldValue(static_cast<std::size_t>(m_positions[row]), column, value)
               : 0;
}

int CellRecordsInOrder::RowFieldText(std::size_t row, int column, CString& value) const
{
    return m_rows && row < m_positions.size()
               ? m_rows->RowFieldText(static_cast<std::size_t>(m_positions[row]), column, value)
               : 0;
}
