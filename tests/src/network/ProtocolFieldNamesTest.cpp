// The per-technology field names: one row per technology, the neighbour names numbered as given,
// the map names from the system project's IE table, and nothing touched for technologies without
// names.
#include <gtest/gtest.h>

#include "network/ProtocolFieldNames.h"
#include "network/ProtocolNames.h"

#include <functional>

namespace {

// The names of one role, read for a technology; the other outputs of the reading are dropped.
using Reader = std::function<bool(int protocol, CString& name)>;

struct Role {
    const char* role;
    Reader read;
    const char* names[3];  // TD-SCDMA, GSM, LTE; null where the technology has none
};

TEST(ProtocolFieldNamesTest, EachTechnologyHasItsNamePerRole)
{
    CString other;
    const Role roles[] = {
        {"channel",
         [&](int p, CString& name) { return GetFreqCodeFieldNames(p, name, other); },
         {"UARFCN", "BCCH", "EARFCN_DL"}},
        {"code",
         [&](int p, CString& name) { return GetFreqCodeFieldNames(p, other, name); },
         {"CellParameterID", "BSIC", "Cell_ID"}},
        {"cell identity",
         [&](int p, CString& name) { return GetCellIdFieldNames(p, name, other); },
         {"CI", "GSM_CI", "LTEServCI"}},
        {"area code",
         [&](int p, CString& name) { return GetCellIdFieldNames(p, other, name); },
         {"LAC", "GSM_LAC", "LAC"}},
        {"serving level",
         [](int p, CString& name) { return GetServLevelFieldName(p, name); },
         {"PCCPCH_RSCP", "RxLev", "PBCH_RSRP"}},
        {"neighbour channel",
         [&](int p, CString& name) { return GetNborFreqCodeFieldNames(p, 0, name, other); },
         {"NborUARFCN_0", "NborBCCH_0", nullptr}},
        {"neighbour code",
         [&](int p, CString& name) { return GetNborFreqCodeFieldNames(p, 0, other, name); },
         {"NborCellParameterID_0", "NborBSIC_0", nullptr}},
        {"neighbour level",
         [](int p, CString& name) { return GetNborLevelFieldName(p, 0, name); },
         {"NborPCCPCHRSCP_0", "NborRxLev_0", nullptr}},
    };
    const int protocols[] = {1, 2, 7};
    for (const Role& role : roles) {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(testing::Message() << role.role << " of " << protocols[i]);
            CString name = "before";
            EXPECT_EQ(role.read(protocols[i], name), role.names[i] != nullptr);
            EXPECT_EQ(name, CString(role.names[i] ? role.names[i] : "before"));
        }
    }
}

TEST(ProtocolFieldNamesTest, NeighbourNamesCarryTheIndexAsGiven)
{
    CString channel = "old text", code = "old text", level;
    ASSERT_TRUE(GetNborFreqCodeFieldNames(1, 31, channel, code));
    EXPECT_EQ(channel, CString("NborUARFCN_31"));
    EXPECT_EQ(code, CString("NborCellParameterID_31"));
    ASSERT_TRUE(GetNborLevelFieldName(2, 12, level));
    EXPECT_EQ(level, CString("NborRxLev_12"));
}

TEST(ProtocolFieldNamesTest, TechnologiesWithoutNamesLeaveTheOutputsAlone)
{
    for (const int protocol : {-1, 0, 3, 4, 5, 6, 8, 255}) {
        SCOPED_TRACE(protocol);
        CString a = "a", b = "b";
        EXPECT_FALSE(GetFreqCodeFieldNames(protocol, a, b));
        EXPECT_FALSE(GetFreqCodeMapNames(protocol, a, b));
        EXPECT_FALSE(GetCellIdFieldNames(protocol, a, b));
        EXPECT_FALSE(GetNborFreqCodeFieldNames(protocol, 0, a, b));
        EXPECT_FALSE(GetNborLevelFieldName(protocol, 0, a));
        EXPECT_FALSE(GetServLevelFieldName(protocol, a));
        EXPECT_FALSE(GetServLevelMapName(protocol, b));
        EXPECT_EQ(a, CString("a"));
        EXPECT_EQ(b, CString("b"));
    }
}

// The map names are the columns of the IE in a layer's table: some IEs are stored under a
// shorter name than their own.
TEST(ProtocolFieldNamesTest, MapNamesAreTheColumnsOfTheIEs)
{
    CString channel, code, level;
    ASSERT_TRUE(GetFreqCodeMapNames(1, channel, code));
    EXPECT_EQ(channel, CString("UARFCN"));
    EXPECT_EQ(code, CString("CellParaID"));
    ASSERT_TRUE(GetServLevelMapName(1, level));
    EXPECT_EQ(level, CString("PCCPCHRSCP"));
    ASSERT_TRUE(GetServLevelMapName(2, level));
    EXPECT_EQ(level, CString("RxLev"));
}

}  // namespace
