/*
 * Answers the host's service interfaces from values and maps that a test fills in by hand, without
 * reading a log or running a producer. A log maps stream names to streams, and the manager holds
 * one map of logs and a separate one of streams. The two are not linked: a stream added to a log
 * is found by name through the manager only if the test also enters it in the manager's own map.
 * The maps hold plain pointers that nothing here deletes, so the test must keep the streams and
 * logs alive while they are in use.
 */
#pragma once
// The host's services as a test sets them up: streams of a given name, protocol, kind and state in
// log files, and a service manager that lists the logs and finds streams by name.

#include "feedsource/IDataStream.h"
#include "feedsource/ILogFile.h"
#include "feedsource/IServiceManager.h"

#include <map>
#include <vector>

class FakeStream : public IDataStream {
public:
    FakeStream(const char* name, const char* protocol, int kind, int state)
        : m_name(name), m_protocol(protocol), m_kind(kind), m_state(state)
    {}
    CString GetName() const override { return m_name; }
    CString GetProtocolName() const override { return m_protocol; }
    // Null even after the stream was added to a log, as the link runs only from log to stream.
    ILogFile* GetSourceFile() const override { return nullptr; }
    CString GetPlacePath() const override { return {}; }
    int GetStreamType() const override { return m_kind; }
    int GetState() const override { return m_state; }
    ISubject* GetSubject(int) override { return nullptr; }
    int IsRouteBased() const override { return 0; }
    // Set to 1 for every stream, although there are no messages to take a position from.
    int HasPosition() const override { return 1; }
    int GetFieldCount(const CString&) const override { return 0; }
    int GetMessageCount() const override { return 0; }
    IMessageCursor* GetMessageCursor() override { return nullptr; }
    // Returns a reference, so the empty map has to be a member that lives as long as the stream.
    const std::map<int, IMessageRecord*>& GetMessageMap() override { return m_messages; }
    std::vector<float> GetIEValues(int) override { return {}; }
    CStatResult* GetStatResult(int) override { return nullptr; }
    void AddProducer(IProducer*) override {}
    IProducerRunner* GetProducerRunner() override { return nullptr; }

private:
    CString m_name, m_protocol;
    int m_kind, m_state;
    std::map<int, IMessageRecord*> m_messages;
};

class FakeLog : public ILogFile {
public:
    explicit FakeLog(const char* path) : m_path(path) {}
    // Files the stream under the name it reports; a second stream of the same name replaces the
    // first. The pointer is dereferenced here, so it must not be null.
    void Add(IDataStream* stream) { m_streams[stream->GetName()] = stream; }
    CString GetFilePath() const override { return m_path; }
    CString GetDisplayName() const override { return m_path; }
    const std::map<CString, IDataStream*>& GetStreams() const override { return m_streams; }

private:
    CString m_path;
    std::map<CString, IDataStream*> m_streams;
};

class FakeServices : public IServiceManager {
public:
    std::map<CString, ILogFile*> logs;
    // The streams GetDataStream finds by name.
    std::map<CString, IDataStream*> streams;
    IDataStream* GetDataStream(const CString& name) override
    {
        // Looks up with find because operator[] would insert a null entry for an unknown name.
        const auto found = streams.find(name);
        return found == streams.end() ? nullptr : found->second;
    }
    // Hands out a copy of the map: logs added later do not appear in a list already taken, though
    // both share the same log objects.
    std::map<CString, ILogFile*> GetLogFileList() override { return logs; }
    std::vector<CString> GetStreamNames(int) override { return {}; }
    int ActivateStream(const CString&, int, int) override { return 0; }
    ILogFile* GetActiveSourceFile() override { return nullptr; }
    void ShowSubjectOnMap(const CString&, const CString&, int, ISubject*) override {}
    const std::vector<IProducer*>& GetProducers() override { return m_producers; }
    void SegmentsChanged(const CString&) override {}
    void NotifyChange(int) override {}
    int IsZoneUsedByFilter(const CString&) override { return 0; }
    void DeleteZoneFilters(const CString&) override {}
    void RenameZoneFilters(const CString&, const CString&) override {}

private:
    std::vector<IProducer*> m_producers;
};
