#pragma once
// Some records of a subject, in an order of their own: a cursor over the positions of those
// records in the subject, which it owns. The readers answer for the record the cursor stands on;
// when the subject holds its rows in memory, row r is the subject's row at position r.

#include "forgeworks/query/IQueryRowReader.h"
#include "listenkit/ISubject.h"

#include <memory>
#include <vector>

class CellRecordsInOrder : public ISubject, public IQueryRowReader {
public:
    // positions: ordinals of records of all (0 its first record), in the order to visit them.
    CellRecordsInOrder(std::unique_ptr<ISubject> all, std::vector<int> positions);

    int IsEmpty() override;
    void MoveFirst() override;
    int MoveNext(int nStep = 1) override;
    int IsLastRecord() override;
    int GetRecordTotal() override;
    int GetFieldValue(const CString& strField, double& dValue) override;
    int GetFieldText(const CString& strField, CString& strValue) override;
    int GetFieldNames(int nMax, std::vector<CString>& vecNames) override;
    int GetChangedCellIndex() override;

    // Nothing is read when the subject does not hold its rows in memory.
    [[nodiscard]] int FindColumn(const CString& name) const override;
    int RowFieldValue(std::size_t row, int column, double& value) const override;
    int RowFieldText(std::size_t row, int column, CString& value) const override;

private:
    // Puts the subject's cursor on the record of m_positions[m_current].
    void Stand();

    std::unique_ptr<ISubject> m_all;
    const IQueryRowReader* m_rows;
    std::vector<int> m_positions;
    std::size_t m_current = 0;
};
