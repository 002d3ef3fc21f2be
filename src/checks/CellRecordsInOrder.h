#pragma once
// Some records of a subject, in an order of their own: a cursor over the positions of those
// records in the subject, which it owns. The readers answer for the record the cursor stands on.

#include "listenkit/ISubject.h"

#include <memory>
#include <vector>

class CellRecordsInOrder : public ISubject {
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

private:
    // Puts the subject's cursor on the record of m_positions[m_current].
    void Stand();

    std::unique_ptr<ISubject> m_all;
    std::vector<int> m_positions;
    std::size_t m_current = 0;
};
