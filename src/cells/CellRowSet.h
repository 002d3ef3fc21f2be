#pragma once
// The rows of several subjects held in memory, one after another, read as one set of rows: row r
// of the set is a row of the subject it falls in, and a column is found under its name in each
// subject (by the finder given, the subject's own by default). Columns are found on one thread;
// rows may then be read on several at once.

#include "forgeworks/query/IQueryRowReader.h"

#include <functional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

class ISubject;

class CellRowSet : public IQueryRowReader {
public:
    // The column of a subject's rows under a name; -1 when there is none.
    using ColumnFinder = std::function<int(const IQueryRowReader& rows, const CString& name)>;

    // Every subject reads its rows (RowsOf gives them).
    CellRowSet(std::span<ISubject* const> subjects, ColumnFinder finder = {});

    // The subject's rows; null when it does not hold them in memory.
    [[nodiscard]] static const IQueryRowReader* RowsOf(ISubject* subject);

    [[nodiscard]] std::size_t Size() const { return m_ends.empty() ? 0 : m_ends.back(); }
    // The subjects in turn, and where the rows of each end in the set.
    [[nodiscard]] std::size_t Parts() const { return m_subjects.size(); }
    [[nodiscard]] ISubject* SubjectAt(std::size_t part) const { return m_subjects[part]; }
    [[nodiscard]] std::size_t PartEnd(std::size_t part) const { return m_ends[part]; }
    // The subject that row of the set (below Size) is one of.
    [[nodiscard]] ISubject* SubjectOf(std::size_t row) const { return m_subjects[PartOf(row)]; }

    // A column of the set: -1 when no subject has it.
    [[nodiscard]] int FindColumn(const CString& name) const override;
    int RowFieldValue(std::size_t row, int column, double& value) const override;
    int RowFieldText(std::size_t row, int column, CString& value) const override;

private:
    [[nodiscard]] std::size_t PartOf(std::size_t row) const;
    // The rows of the subject that row of the set falls in, with row and column made that
    // subject's; null when it has none there.
    const IQueryRowReader* Locate(std::size_t& row, int& column) const;

    std::vector<ISubject*> m_subjects;
    std::vector<const IQueryRowReader*> m_rows;
    // The end of each subject's rows in the set.
    std::vector<std::size_t> m_ends;
    ColumnFinder m_finder;
    // Each column of the set: its column in every subject.
    mutable std::vector<std::vector<int>> m_columns;
    mutable std::unordered_map<std::string, int> m_columnByName;
};
