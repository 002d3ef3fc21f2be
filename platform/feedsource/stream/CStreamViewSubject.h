#pragma once
// The stream-view subject (type 1): a stream's messages as records.
//
// Positions follow RecordCursor: the host's current record (SelectRecord, and
// the cursor outside any iteration) and the nested iterations. Readers and
// GetCurMessageID answer for the iterated record during an iteration and for
// the host's current record otherwise.

#include "listenkit/ISubject.h"

#include "feedsource/stream/ColumnLookupCache.h"
#include "feedsource/stream/IRecordColumns.h"
#include "feedsource/stream/RecordCursor.h"

#include <array>

class CDataStream;
class LogColumn;
class LogStreamData;

class CStreamViewSubject : public ISubject, public IRecordColumns {
public:
    // offersColumns: GetRecordColumns hands out the stream's columns.
    CStreamViewSubject(CDataStream& stream, bool offersColumns);

    IDataStream* GetDataStream() const override;
    int GetSubjectType() const override { return 1; }
    CString GetName() const override;

    int SelectRecord(int nKey, IObserver* pSender) override;

    int IsEmpty() override;
    void BeginIteration() override;
    void EndIteration() override;
    void MoveFirst() override;
    int MoveNext(int nStep = 1) override;
    int IsLastRecord() override;
    int GetRecordTotal() override;
    int LocateRecord(int nKey) override;
    int GetCurMessageID() override;

    int GetIEValue(const CString& strField, double& dValue) override;
    int GetIEText(const CString& strField, CString& strValue) override;
    int GetNborValue(const CString& strField, double& dValue) override;
    int GetNborText(const CString& strField, CString& strValue) override;
    int GetValueByID(int nIEID, double& dValue) override;
    int GetIEValueByID(int nIEID, double& dValue) override;
    // Writes -255 when the record has no value for the IE.
    int ReadValueByID(int nIEID, double& dValue) override;
    // Index 20 to 29: the record's events in order; any other index is a
    // project event id, answered when the record carries that event.
    int GetEventName(int nIndex, CString& strName) override;
    int GetRecordProtocol() override;

    // The stream's columns: a record is a row.
    [[nodiscard]] const LogStreamData* GetRecordColumns() const override { return m_offersColumns ? &m_data : nullptr; }

    // The position of the host's current record, -1 when none (for the stream's cursor).
    long HostRow() const { return m_cursor.HostRow(); }

private:
    // Inline, like the readers' helpers in the source, because record loops call them per field.
    long CurrentRow() const { return m_cursor.Current(); }
    [[gnu::noinline]] int ReadNumberSlowly(const CString& strField, double& dValue);
    // The column of an IE id, through a small cache of the ids read last: a record loop reads the
    // same few ids (a serving level and its neighbours') on every record.
    const LogColumn* ColumnOfId(int nIEID);

    CDataStream& m_stream;
    const LogStreamData& m_data;  // the stream's messages, held directly for the readers
    bool m_offersColumns;
    RecordCursor m_cursor;
    ColumnLookupCache m_lookup;
    struct IdColumn {
        int id = 0;
        const LogColumn* column = nullptr;
        bool known = false;
    };
    // By a hash of the id; emptied when the stream gains a column.
    std::array<IdColumn, 256> m_idColumns{};
    unsigned m_idColumnsGeneration = 0;
};
