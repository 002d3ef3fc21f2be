// The network rows: one complete row per network with names, found by code and by its exact
// protocol name, and the rows the sample tables and dual-protocol records fall back to.
#include <gtest/gtest.h>

#include "network/NetworkFields.h"

#include <set>
#include <string>

namespace {

TEST(NetworkFieldsTest, EachNetworkWithNamesHasOneCompleteRow)
{
    std::set<int> protocols;
    for (const NetworkFields& row : GetAllNetworkFields()) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(protocols.insert(row.protocol).second);
        EXPECT_EQ(Protocol::CodeOfName(row.name), row.protocol);
        for (const char* name :
             {row.cellId, row.area, row.code, row.channel, row.servingLevel, row.neighbourCountPrefix,
              row.firstNeighbourLevel, row.firstNeighbourCode, row.firstNeighbourChannel, row.sampleCellId})
            EXPECT_TRUE(name && *name);
        // The numbered neighbour fields come as a set or not at all.
        const bool numbered = row.neighbourChannel != nullptr;
        EXPECT_EQ(row.neighbourCode != nullptr, numbered);
        EXPECT_EQ(row.neighbourLevel != nullptr, numbered);
        if (numbered) {
            EXPECT_EQ(std::string(row.neighbourLevel) + "0", row.firstNeighbourLevel);
            EXPECT_EQ(std::string(row.neighbourCode) + "0", row.firstNeighbourCode);
            EXPECT_EQ(std::string(row.neighbourChannel) + "0", row.firstNeighbourChannel);
        }
        EXPECT_GT(row.neighbourBlock, 0);
        EXPECT_EQ(FindNetworkFields(row.protocol), &row);
        EXPECT_EQ(FindNetworkFieldsByName(row.name), &row);
    }
    EXPECT_EQ(protocols, (std::set<int>{TDSCDMA, GSM, LTE}));
}

TEST(NetworkFieldsTest, OtherNetworksFallBackAsTheirReadersNeed)
{
    for (const int protocol : {0, int{DOUBLEPROTOCOL}, int{WCDMA}, int{CDMA}, 6, -1}) {
        SCOPED_TRACE(protocol);
        EXPECT_EQ(FindNetworkFields(protocol), nullptr);
        EXPECT_EQ(FindNeighbourFields(protocol), nullptr);
        EXPECT_EQ(SampleTableFields(protocol).protocol, GSM);
        EXPECT_EQ(DualStreamRecordFields(protocol).neighbourBlock, 6);
    }
    // The protocol name is taken as the host spells it.
    EXPECT_EQ(FindNetworkFieldsByName("gsm"), nullptr);
    EXPECT_EQ(FindNetworkFieldsByName("GSM900"), nullptr);
    EXPECT_EQ(FindNeighbourFields(LTE), nullptr);
    EXPECT_EQ(SampleTableFields(LTE).protocol, LTE);
    EXPECT_EQ(DualStreamRecordFields(TDSCDMA).neighbourBlock, 32);
    EXPECT_EQ(DualStreamRecordFields(LTE).neighbourBlock, 6);
}

}  // namespace
