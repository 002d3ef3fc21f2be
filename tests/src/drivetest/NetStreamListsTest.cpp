// The view's streams by network: which protocol, kind and state go to which list, in the order
// of log files and streams by name; nothing without the host's services.
#include <gtest/gtest.h>

#include "drivetest/CNetStreamLists.h"
#include "feedsource/IDataStream.h"
#include "feedsource/ILogFile.h"
#include "feedsource/IServiceManager.h"
#include "network/ProtocolNames.h"

#include <memory>
#include <vector>

namespace {

class FakeStream : public IDataStream {
public:
    FakeStream(const char* name, const char* protocol, int kind, int state)
        : m_name(name), m_protocol(protocol), m_kind(kind), m_state(state)
    {}
    CString GetName() const override { return m_name; }
    CString GetProtocolName() const override { return m_protocol; }
    ILogFile* GetSourceFile() const override { return nullptr; }
    CString GetPlacePath() const override { return {}; }
    int GetStreamType() const override { return m_kind; }
    int GetState() const override { return m_state; }
    ISubject* GetSubject(int) override { return nullptr; }
    int IsRouteBased() const override { return 0; }
    int HasPosition() const override { return 1; }
    int GetFieldCount(const CString&) const override { return 0; }
    int GetMessageCount() const override { return 0; }
    IMessageCursor* GetMessageCursor() override { return nullptr; }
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
    IDataStream* GetDataStream(const CString&) override { return nullptr; }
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

std::vector<CString> Names(const std::vector<IDataStream*>& streams)
{
    std::vector<CString> names;
    for (const IDataStream* stream : streams)
        names.push_back(stream->GetName());
    return names;
}

TEST(NetStreamListsTest, UsableStreamsGoToTheirNetworkInLogAndStreamOrder)
{
    FakeStream tdUe("b-td-ue", "TD-SCDMA", 1, 2), tdKind5("a-td-5", "TD-SCDMA", 5, 2),
        tdLoading("c-td-loading", "TD-SCDMA", 1, 1), tdKind2("d-td-2", "TD-SCDMA", 2, 2),
        gsmKind3("gsm-3", "GSM", 3, 2), gsmKind5("gsm-5", "GSM", 5, 2), lteUe("lte-1", "LTE", 1, 2),
        lteKind3("lte-3", "LTE", 3, 2), lteKind5("lte-5", "LTE", 5, 2), dual("dual", "DOUBLEPROTOCOL", 1, 2),
        wcdma("wcdma", "WCDMA", 1, 2), lteInLaterLog("a-lte", "LTE", 1, 2), gsmLowerCase("gsm-lower", "gsm", 1, 2),
        tdScanner("e-td-scan", "TD-SCDMA", 11, 2);
    FakeLog first("/logs/1.csv"), second("/logs/2.csv");
    for (IDataStream* s :
         std::initializer_list<IDataStream*>{&tdUe, &tdKind5, &tdLoading, &tdKind2, &gsmKind3, &gsmKind5, &lteUe,
                                             &lteKind3, &lteKind5, &dual, &wcdma, &gsmLowerCase, &tdScanner})
        first.Add(s);
    second.Add(&lteInLaterLog);
    FakeServices services;
    services.logs = {{"/logs/2.csv", &second}, {"/logs/1.csv", &first}, {"/logs/0.csv", nullptr}};

    CNetStreamLists lists;
    lists.SetServiceMgr(&services);
    std::vector<IDataStream*> td{&wcdma}, gsm{&wcdma}, lte;
    lists.SortByNetwork(td, gsm, lte);
    EXPECT_EQ(Names(td), (std::vector<CString>{"a-td-5", "b-td-ue"}));
    EXPECT_EQ(Names(gsm), (std::vector<CString>{"gsm-3", "gsm-5", "gsm-lower"}));
    EXPECT_EQ(Names(lte), (std::vector<CString>{"lte-1", "lte-3", "a-lte"}));
}

TEST(NetStreamListsTest, WithoutLogsOrServicesTheListsComeBackEmpty)
{
    FakeStream stream("s", "GSM", 1, 2);
    std::vector<IDataStream*> td{&stream}, gsm{&stream}, lte{&stream};
    CNetStreamLists lists;
    lists.SortByNetwork(td, gsm, lte);
    EXPECT_TRUE(td.empty() && gsm.empty() && lte.empty());

    FakeServices services;
    lists.SetServiceMgr(&services);
    gsm.push_back(&stream);
    lists.SortByNetwork(td, gsm, lte);
    EXPECT_TRUE(td.empty() && gsm.empty() && lte.empty());
}

TEST(ProtocolNamesTest, WholeNamesMapToTheirCodesWhateverTheirCase)
{
    const std::pair<const char*, int> cases[] = {
        {"TD-SCDMA", 1},
        {"GSM", 2},
        {"DOUBLEPROTOCOL", 3},
        {"WCDMA", 4},
        {"CDMA", 5},
        {"LTE", 7},
        {"gsm", 2},
        {"lte", 7},
        {"td-scdma", 1},
        {"DoubleProtocol", 3},
        {"GSM900", 0},
        {"CDMA2000", 0},
        {"TD", 0},
        {" LTE", 0},
        {"", 0},
    };
    for (const auto& [name, code] : cases)
        EXPECT_EQ(GetProtocolTypeByName(name), code) << name;
}

}  // namespace
