// The per-technology field names: one row per technology, the neighbour names numbered as given,
// the map names from the system project's IE table, and nothing touched for technologies without
// names; and the protocol of a layer.
#include <gtest/gtest.h>

#include "cells/ProtocolFieldNames.h"
#include "cells/ProtocolNames.h"
#include "layers/CMapLayerBase.h"

#include <string>

namespace {

// Expected field names of one technology. A row fills all three neighbour names or none, because
// the test looks at nborChannel alone to decide whether to compare the other two.
struct FieldNames {
    int protocol;
    const char* channel;
    const char* code;
    const char* ci;
    const char* lac;
    const char* servLevel;
    const char* nborChannel;  // index 0; null when the technology has no neighbour names
    const char* nborCode;
    const char* nborLevel;
};

// The neighbour names are spelled out for index 0, hence the _0 endings. They can't be derived by
// prefixing the serving names: protocol 1 has PCCPCH_RSCP for the serving level but
// NborPCCPCHRSCP_0 for the neighbour's.
constexpr FieldNames kNamed[] = {
    {1, "UARFCN", "CellParameterID", "CI", "LAC", "PCCPCH_RSCP", "NborUARFCN_0", "NborCellParameterID_0",
     "NborPCCPCHRSCP_0"},
    {2, "BCCH", "BSIC", "GSM_CI", "GSM_LAC", "RxLev", "NborBCCH_0", "NborBSIC_0", "NborRxLev_0"},
    {7, "EARFCN_DL", "Cell_ID", "LTEServCI", "LAC", "PBCH_RSRP", nullptr, nullptr, nullptr},
};

TEST(ProtocolFieldNamesTest, EachTechnologyHasItsRowOfNames)
{
    for (const FieldNames& expected : kNamed) {
        SCOPED_TRACE(expected.protocol);
        CString channel, code, ci, lac, level;
        // A failed ASSERT leaves the whole test, so the later rows go unchecked; a failed EXPECT
        // lets the loop go on.
        ASSERT_TRUE(GetFreqCodeFieldNames(expected.protocol, channel, code));
        EXPECT_EQ(channel, CString(expected.channel));
        EXPECT_EQ(code, CString(expected.code));
        ASSERT_TRUE(GetCellIdFieldNames(expected.protocol, ci, lac));
        EXPECT_EQ(ci, CString(expected.ci));
        EXPECT_EQ(lac, CString(expected.lac));
        ASSERT_TRUE(GetServLevelFieldName(expected.protocol, level));
        EXPECT_EQ(level, CString(expected.servLevel));

        // Filled beforehand so that a refused call that clears or overwrites its outputs shows up.
        // For protocol 7 both calls must return false and all three strings must still read
        // "before".
        CString nborChannel = "before", nborCode = "before", nborLevel = "before";
        const bool hasNeighbours = expected.nborChannel != nullptr;
        EXPECT_EQ(GetNborFreqCodeFieldNames(expected.protocol, 0, nborChannel, nborCode), hasNeighbours);
        EXPECT_EQ(GetNborLevelFieldName(expected.protocol, 0, nborLevel), hasNeighbours);
        EXPECT_EQ(nborChannel, CString(hasNeighbours ? expected.nborChannel : "before"));
        EXPECT_EQ(nborCode, CString(hasNeighbours ? expected.nborCode : "before"));
        EXPECT_EQ(nborLevel, CString(hasNeighbours ? expected.nborLevel : "before"));
    }
}

TEST(ProtocolFieldNamesTest, NeighbourNamesCarryTheIndexAsGiven)
{
    // The old text shows that a name replaces what the string held and is not appended to it.
    CString channel = "old text", code = "old text", level;
    // Two-digit indexes reach the name unshifted: 31 gives NborUARFCN_31, not _30 or _32.
    ASSERT_TRUE(GetNborFreqCodeFieldNames(1, 31, channel, code));
    EXPECT_EQ(channel, CString("NborUARFCN_31"));
    EXPECT_EQ(code, CString("NborCellParameterID_31"));
    ASSERT_TRUE(GetNborLevelFieldName(2, 12, level));
    EXPECT_EQ(level, CString("NborRxLev_12"));
}

TEST(ProtocolFieldNamesTest, TechnologiesWithoutNamesLeaveTheOutputsAlone)
{
    // Values below, between and above the named protocols 1, 2 and 7.
    for (const int protocol : {-1, 0, 3, 4, 5, 6, 8, 255}) {
        SCOPED_TRACE(protocol);
        // The seven calls share these two strings, which are compared once at the end. A failure
        // there names the protocol through the trace, but not the call that wrote.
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
    // The string still holds the previous name, so this call must replace it.
    ASSERT_TRUE(GetServLevelMapName(2, level));
    EXPECT_EQ(level, CString("RxLev"));
}

// Answers a fixed 7, which differs from the 0 expected for a null layer, so the two results can't
// be confused.
class FixedProtocolLayer : public CMapLayerBase {
public:
    FixedProtocolLayer() : CMapLayerBase(nullptr) {}
    int GetProtocolType() override { return 7; }
};

TEST(ProtocolNamesTest, ALayersProtocolIsItsOwnAndNoLayerHasNone)
{
    FixedProtocolLayer layer;
    EXPECT_EQ(GetLayerProtocolType(&layer), 7);
    // A null layer is valid input and gives 0, a protocol for which the lookups above return
    // false.
    EXPECT_EQ(GetLayerProtocolType(nullptr), 0);
}

}  // namespace
