#pragma once
// A scanner analysis subject (pilot pollution, neighbour optimisation): the
// samples of a scanner stream that an analysis picked, in stream order, each
// with its main cell and listed cells. The cursor is the stream-view subject's
// (RecordCursor); GetCurMessageID and GetScanMessageID answer the sample's
// MessageID in the scanner stream.

#include "listenkit/ISubject.h"

#include "feedsource/analysis/ScanRecord.h"
#include "feedsource/stream/RecordCursor.h"

#include <vector>

class CScanAnalysisSubject : public ISubject {
public:
    // statKey selects the stream's statistics of the same analysis (IDataStream::GetStatResult).
    CScanAnalysisSubject(IDataStream& stream, int subjectType, int statKey, std::vector<ScanRecord> records);

    IDataStream* GetDataStream() const override { return &m_stream; }
    int GetSubjectType() const override { return m_subjectType; }
    int GetStatKey() const override { return m_statKey; }
    void ClearData() override;

    // Makes the sample current here and the message current in the stream's
    // view subject, so the host's current record follows; 1 when either has it.
    int SelectRecord(int nKey, IObserver* pSender) override;

    int IsEmpty() override { return m_records.empty() ? 1 : 0; }
    void BeginIteration() override { m_cursor.BeginIteration(); }
    void EndIteration() override { m_cursor.EndIteration(); }
    void MoveFirst() override { m_cursor.MoveFirst(m_records.size()); }
    int MoveNext(int nStep = 1) override { return m_cursor.MoveNext(nStep, m_records.size()); }
    int IsLastRecord() override { return m_cursor.IsLast(m_records.size()); }
    int GetRecordTotal() override { return static_cast<int>(m_records.size()); }
    // The sample made from that MessageID.
    int LocateRecord(int nKey) override;
    int GetCurMessageID() override { return GetScanMessageID(); }

    int GetScanMessageID() override;
    CString GetMainCell() override;
    int GetCellCount() override;
    const std::vector<CString>* GetCellList() override;

private:
    const ScanRecord* Current() const;
    long RowOf(int messageId) const;

    IDataStream& m_stream;
    int m_subjectType;
    int m_statKey;
    std::vector<ScanRecord> m_records;
    RecordCursor m_cursor;
};
