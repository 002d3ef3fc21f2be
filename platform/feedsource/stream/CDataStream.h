#pragma once
// A stream of a loaded log: its messages (LogStreamData), its stream-view
// subject, its cursor, built on first request its message records, and the
// subjects and statistics of the analyses run on it. The stream is its own
// producer runner.

#include "feedsource/IDataStream.h"
#include "feedsource/IProducer.h"
#include "feedsource/log/LogColumnCatalog.h"
#include "feedsource/log/LogStreamData.h"
#include "feedsource/stream/EventList.h"
#include "listenkit/CObserver.h"
#include "feedsource/stream/StreamRoad.h"

#include <functional>
#include <memory>
#include <vector>

class CStreamViewSubject;
class CMessageCursor;
class CMessageRecord;

class CDataStream : public IDataStream, public IProducerRunner {
public:
    CDataStream(std::unique_ptr<LogStreamData> data, ILogFile* source, std::shared_ptr<const ILogColumnCatalog> catalog,
                EventList::EventIdOf eventIds, StreamRoad road = StreamRoad::Columns);
    ~CDataStream() override;

    CString GetName() const override;
    CString GetProtocolName() const override;
    ILogFile* GetSourceFile() const override { return m_source; }
    CString GetPlacePath() const override;
    int GetStreamType() const override;
    int GetState() const override { return kUsableState; }
    ISubject* GetSubject(int nSubjectType) override;
    int IsRouteBased() const override;
    int HasPosition() const override;
    int GetFieldCount(const CString& strPrefix) const override;
    int GetMessageCount() const override;
    IMessageCursor* GetMessageCursor() override;
    const std::map<int, IMessageRecord*>& GetMessageMap() override;
    // Rows are messages in MessageID order: the column itself, without building the records.
    std::vector<float> GetIEValues(int nIEID) override;
    CStatResult* GetStatResult(int nStatKey) override;
    void AddProducer(IProducer* pProducer) override;
    IProducerRunner* GetProducerRunner() override { return this; }
    // An analysis already made is kept: running its producer again answers 1 and changes nothing.
    int Run(IProducer* pProducer) override;
    // Makes the analysis anew; its observers are attached to the new subject (the old one goes)
    // and told of it, then the analysis handler. 1 when the stream then has the analysis.
    int RunAgain(IProducer* pProducer);
    // Told the subject type of each analysis made anew on the stream, whoever ran its producer.
    void SetAnalysisHandler(std::function<void(int subjectType)> handler) { m_analysisMade = std::move(handler); }

    int ProtocolCode() const { return m_protocolCode; }
    LogStreamData& Data() { return *m_data; }
    const LogStreamData& Data() const { return *m_data; }
    const EventList::EventIdOf& EventIds() const { return m_eventIds; }
    // The column of an IE, created (empty) when the stream has none yet.
    LogColumn* ColumnForWriting(int ieId);

private:
    std::unique_ptr<LogStreamData> m_data;
    ILogFile* m_source;
    std::shared_ptr<const ILogColumnCatalog> m_catalog;
    EventList::EventIdOf m_eventIds;
    int m_protocolCode;
    std::unique_ptr<CStreamViewSubject> m_subject;
    std::unique_ptr<CMessageCursor> m_cursor;
    std::vector<CMessageRecord> m_records;
    std::map<int, IMessageRecord*> m_messageMap;
    std::vector<IProducer*> m_producers;
    std::map<int, std::unique_ptr<ISubject>> m_analyses;  // by subject type
    std::map<int, std::unique_ptr<CStatResult>> m_statistics;  // by the subject's statistics key
    std::function<void(int subjectType)> m_analysisMade;

    // Tells the analyses' observers when the stream view's current record moves, so that the
    // layers of an analysis follow the host's record.
    class PositionRelay : public CObserver {
    public:
        explicit PositionRelay(CDataStream& stream) : m_stream(stream) {}
        void UpdatePosition(ISubject* pSubject) override;

    private:
        CDataStream& m_stream;
    };
    PositionRelay m_positionRelay{*this};
};
