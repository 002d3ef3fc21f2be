#pragma once
// A query subject: rows of the project database (cells, check results) held
// in memory, with the cursor of the record loops and readers by field name
// (case ignored, as the database's own lookups do). An unset number reads as
// -255 and its text as "-255"; an unset text reads as empty. The rows may be
// shared with others that read the same table (QueryRows), and the subject
// may show some of them only.

#include "listenkit/ISubject.h"

#include "basekit/db/SqlValue.h"
#include "forgeworks/query/IQueryRowReader.h"
#include "forgeworks/query/QueryRows.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class CQuerySubject : public ISubject, public IQueryRowReader {
public:
    struct Column {
        std::string name;
        bool numeric = true;
    };

    // Replaces every row; the cursor goes to the first one.
    void SetRows(std::vector<Column> columns, std::vector<std::vector<SqlValue>> rows);
    // The same with rows held elsewhere, one column of them per column given, in order: all of
    // them, or those whose indexes are listed.
    void SetRows(std::vector<Column> columns, std::shared_ptr<const QueryRows> rows,
                 std::optional<std::vector<std::uint32_t>> shown = std::nullopt);

    void ClearData() override;
    int IsEmpty() override;
    void MoveFirst() override;
    int MoveNext(int nStep = 1) override;
    int IsLastRecord() override;
    int GetRecordTotal() override;
    // Makes the row whose index field (SetIndexField; "CellSynIndex" when none) equals nKey current.
    int LocateRecord(int nKey) override;

    int GetFieldValue(const CString& strField, double& dValue) override;
    int GetFieldText(const CString& strField, CString& strValue) override;
    int GetFieldNames(int nMax, std::vector<CString>& vecNames) override;
    int LocateCell(int nCellSynIndex) override;
    // The CellSynIndex of the current row, -1 without one.
    int GetChangedCellIndex() override;

    int FindColumn(const CString& name) const override;
    int RowFieldValue(std::size_t row, int column, double& value) const override;
    int RowFieldText(std::size_t row, int column, CString& value) const override;

private:
    int ColumnIndex(const CString& field) const;
    size_t RowCount() const;
    size_t TableRow(size_t row) const { return m_shown ? (*m_shown)[row] : row; }
    // The current row's column of the field, false when there is none.
    bool CurrentCell(const CString& field, size_t& row, int& column) const;
    // The readers' answers for a row of the table (not of the rows shown) and a column.
    int ValueAt(size_t row, int column, double& dValue) const;
    int TextAt(size_t row, int column, CString& strValue) const;
    int LocateBy(const char* field, int key);

    std::vector<Column> m_columns;
    // Readers ask for the same columns in the same order on every record: the column asked for
    // after column i last time (slot 0 for the first ask after a lookup miss) is tried first.
    mutable std::vector<int> m_askedAfter = std::vector<int>(1, -1);
    mutable int m_lastAsked = -1;
    std::unordered_map<std::string, int> m_columnByName;
    std::unordered_map<std::string, int> m_columnByLowerName;
    std::shared_ptr<const QueryRows> m_rows;
    std::optional<std::vector<std::uint32_t>> m_shown;  // the rows of m_rows shown, when not all
    long m_row = -1;
};
