/*
 * Joins the rows of several subjects into one numbering and forwards each read to the subject the
 * row falls in. The constructor records where each subject's rows end, FindColumn makes a set
 * column out of one column per subject, and Locate turns a set row and column into the subject's
 * own. Row totals are taken once, at construction.
 */
#include "cells/CellRowSet.h"

#include "listenkit/ISubject.h"

#include <algorithm>

CellRowSet::CellRowSet(std::span<ISubject* const> subjects, ColumnFinder finder) : m_finder(std::move(finder))
{
    if (!m_finder)
        m_finder = [](const IQueryRowReader& rows, const CString& name) { return rows.FindColumn(name); };
    std::size_t end = 0;
    for (ISubject* subject : subjects) {
        m_subjects.push_back(subject);
        m_rows.push_back(RowsOf(subject));
        // A negative total counts as no rows, so the ends never decrease, which the binary search
        // in PartOf needs.
        end += static_cast<std::size_t>(std::max(subject->GetRecordTotal(), 0));
        m_ends.push_back(end);
    }
}

const IQueryRowReader* CellRowSet::RowsOf(ISubject* subject)
{
    return dynamic_cast<const IQueryRowReader*>(subject);
}

int CellRowSet::FindColumn(const CString& name) const
{
    // Names found in no subject are remembered as well, as -1, so the finder runs once per name.
    if (const auto known = m_columnByName.find(name.str()); known != m_columnByName.end())
        return known->second;
    std::vector<int> columns;
    bool any = false;
    for (const IQueryRowReader* rows : m_rows) {
        columns.push_back(rows ? m_finder(*rows, name) : -1);
        any = any || columns.back() >= 0;
    }
    int column = -1;
    if (any) {
        column = static_cast<int>(m_columns.size());
        m_columns.push_back(std::move(columns));
    }
    m_columnByName.emplace(name.str(), column);
    return column;
}

std::size_t CellRowSet::PartOf(std::size_t row) const
{
    // The first end above the row marks its subject: totals 3, 0 and 2 give ends 3, 3, 5, so row 3
    // skips the empty second subject and lands in part 2, as its row 0.
    return static_cast<std::size_t>(std::upper_bound(m_ends.begin(), m_ends.end(), row) - m_ends.begin());
}

const IQueryRowReader* CellRowSet::Locate(std::size_t& row, int& column) const
{
    const std::size_t part = PartOf(row);
    if (column < 0 || part >= m_rows.size() || !m_rows[part])
        return nullptr;
    row -= part == 0 ? 0 : m_ends[part - 1];
    // This may be -1 when other subjects have the column but this one does not.
    column = m_columns[static_cast<std::size_t>(column)][part];
    return m_rows[part];
}

int CellRowSet::RowFieldValue(std::size_t row, int column, double& value) const
{
    const IQueryRowReader* rows = Locate(row, column);
    return rows ? rows->RowFieldValue(row, column, value) : 0;
}

int CellRowSet::RowFieldText(std::size_t row, int column, CString& value) const
{
    const IQueryRowReader* rows = Locate(row, column);
    return rows ? rows->RowFieldText(row, column, value) : 0;
}
