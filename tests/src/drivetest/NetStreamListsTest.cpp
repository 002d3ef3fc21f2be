// The view's streams by network: which protocol, kind and state go to which list, in the order
// of log files and streams by name; nothing without the host's services.
#include <gtest/gtest.h>

#include "drivetest/CNetStreamLists.h"
#include "network/ProtocolNames.h"
#include "support/FakeServices.h"

#include <memory>
#include <vector>

namespace {

// Comparing names instead of pointers checks the order as well and makes a failed comparison
// readable.
std::vector<CString> Names(const std::vector<IDataStream*>& streams)
{
    std::vector<CString> names;
    for (const IDataStream* stream : streams)
        names.push_back(stream->GetName());
    return names;
}

// State 2 is required, which drops the loading stream in state 1. For TD-SCDMA, kinds 1 and 5 are
// taken while 2 and 11 are not; GSM and LTE also take kind 3. DOUBLEPROTOCOL and WCDMA streams
// reach no list, and a lower-case network name counts like the upper-case one.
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
    // This name sorts before the other LTE streams, yet it must come last: the log's path decides
    // first and the stream's name only within one log.
    second.Add(&lteInLaterLog);
    FakeServices services;
    // Entries are given out of path order, and one path has no log object, which has to be passed
    // over.
    services.logs = {{"/logs/2.csv", &second}, {"/logs/1.csv", &first}, {"/logs/0.csv", nullptr}};

    CNetStreamLists lists;
    lists.SetServiceMgr(&services);
    // Two lists start with a stream that belongs in neither, so the expected results also prove
    // that old content is cleared.
    std::vector<IDataStream*> td{&wcdma}, gsm{&wcdma}, lte;
    lists.SortByNetwork(td, gsm, lte);
    EXPECT_EQ(Names(td), (std::vector<CString>{"a-td-5", "b-td-ue"}));
    EXPECT_EQ(Names(gsm), (std::vector<CString>{"gsm-3", "gsm-5", "gsm-lower"}));
    EXPECT_EQ(Names(lte), (std::vector<CString>{"lte-1", "lte-3", "a-lte"}));
}

// Covers two separate states: no service manager set at all, then one that has no logs.
TEST(NetStreamListsTest, WithoutLogsOrServicesTheListsComeBackEmpty)
{
    FakeStream stream("s", "GSM", 1, 2);
    std::vector<IDataStream*> td{&stream}, gsm{&stream}, lte{&stream};
    CNetStreamLists lists;
    lists.SortByNetwork(td, gsm, lte);
    EXPECT_TRUE(td.empty() && gsm.empty() && lte.empty());

    FakeServices services;
    lists.SetServiceMgr(&services);
    // The first call emptied the lists, so one is filled again to show that the second call clears
    // it too.
    gsm.push_back(&stream);
    lists.SortByNetwork(td, gsm, lte);
    EXPECT_TRUE(td.empty() && gsm.empty() && lte.empty());
}

// The entire name must match, ignoring case only. CDMA is 5, but CDMA2000 gives 0 and WCDMA has
// its own code 4; a leading blank is not trimmed. Unknown and empty names give 0.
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
