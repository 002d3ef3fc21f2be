/*
 * Checks how layer names are built from a window title, a stream, a text and a layer type, and how
 * stream and parameter are read back out of them. The usual form is window, stream and text joined
 * by hyphens. Other code cuts these names up with its own string operations, so several tests
 * repeat those cuts and pin the exact spelling, not just the round trip.
 */
#include "basekit/naming/LayerName.h"

#include <gtest/gtest.h>

namespace {

// The first four members are the arguments of ConstructLayerName, and the last two are what must
// come out.
struct NameCase {
    const char* title;
    const char* stream;
    const char* text;
    int type;
    const char* name;
    const char* param;  // what GetParamByLayerName gives back
};

// Every form the map window builds or takes apart.
constexpr NameCase kCases[] = {
    {"Map_1", "UE1", "PCCPCH_RSCP", 0, "1-UE1-PCCPCH_RSCP", "PCCPCH_RSCP"},
    {"Map_1", "drive-2024-05.csv UE", "RxLev", 0, "1-drive-2024-05.csv UE-RxLev", "RxLev"},
    {"Map_1", "UE1", "PCCPCH_RSCP_Scan_1", 20, "1-UE1-PCCPCH_RSCP_Scan_1", "PCCPCH_RSCP_Scan_1"},
    {"Map_1", "UE1", "掉话", 1, "1-UE1-掉话", "掉话"},
    {"Map_1", "UE1", "Mark", 0, "1-UE1-Mark", "Mark"},
    {"Map_1", "UE1", "Cell_ID", 0, "1-UE1-Cell_ID", "Cell_ID"},
    {"Map_1", "UE1", "NetworkNeighbourCellQueryProducer", 21, "1-UE1-NetworkNeighbourCellQueryProducer",
     "NetworkNeighbourCellQueryProducer"},
    {"Map_1", "", "", 3, "1--Cell", ""},
    {"Map_1", "", "GSM", 3, "1--Cell_GSM", "GSM"},
    {"Map_1", "", "LTE", 3, "1--Cell_LTE", "LTE"},
    {"Map_1", "UE1", "", 38, "1-UE1-Cell", ""},
    {"Map_1", "UE1", "", 10, "1-UE1-StrongestCellCover", ""},
    {"Map_1", "UE1", "", 36, "1-UE1-邻区优化", ""},
    {"Map_1", "UE1", "GSM", 24, "1-UE1-邻区查询_GSM", "GSM"},
    {"Map_1", "", "", 46, "1--TD小区的GSM邻区核查", ""},
    {"Map_1", "drive01.csv", "", 37, "1-drive01.csv-LogTrace", ""},
    {"Map_1", "", "", 8, "1--NetLine", ""},
    {"Map_Indoor Test", "", "A_B", 7, "Indoor Test-A_B", "A_B"},
    {"Map_1", "", "floor-1.jpg", 7, "1-floor_1.jpg", "floor_1.jpg"},
    {"My-Map", "S", "a-b", 0, "My_Map-S-a_b", "a_b"},
};

TEST(LayerName, ConstructAndParseAreInverse)
{
    for (const NameCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const CString name = ConstructLayerName(c.title, c.stream, c.text, c.type);
        EXPECT_EQ(name, c.name);
        // The stream may hold hyphens itself: in 1-drive-2024-05.csv UE-RxLev it is everything
        // between the first and the last one. That works because hyphens in the title and the text
        // become underscores, as My-Map shows.
        EXPECT_EQ(GetStreamByLayerName(name), c.stream);
        // Cell_GSM gives back GSM, yet Cell_ID comes back whole, so the part before an underscore
        // cannot simply be cut off. Fixed names such as LogTrace give an empty parameter.
        EXPECT_EQ(GetParamByLayerName(name), c.param);
    }
}

TEST(LayerName, SuffixesTheMapWindowTestsFor)
{
    const CString td = ConstructLayerName("Map_1", "", "", 3);
    const CString gsm = ConstructLayerName("Map_1", "", "GSM", 3);
    // Here the suffix is appended to a finished name, and the result must still parse to the same
    // stream.
    const CString variantGsm = ConstructLayerName("Map_1", "UE1", "", 38) + "_GSM";
    EXPECT_EQ(td.Right(5), "-Cell");
    EXPECT_NE(gsm.Find("-Cell_GSM"), -1);
    EXPECT_NE(variantGsm.Find("-Cell_GSM"), -1);
    EXPECT_NE(gsm.Right(4), "Cell");  // a GSM cell layer never passes for a TD-SCDMA one
    EXPECT_EQ(GetStreamByLayerName(variantGsm), "UE1");

    const CString check = ConstructLayerName("Map_1", "UE1", "", 24) + "_GSM";
    EXPECT_EQ(check.Right(4), "_GSM");
    EXPECT_EQ(GetStreamByLayerName(check), "UE1");
}

TEST(LayerName, LogTraceStemIsTheLogFileTitle)
{
    // The removal on log close: cut before the last "-", before the last ".", keep after the last "-".
    CString name = ConstructLayerName("Map_2", "drive01.csv", "", 37);
    // Starting from 2-drive01.csv-LogTrace, the cuts leave 2-drive01.csv, then 2-drive01, and
    // finally drive01.
    name = name.Left(name.ReverseFind('-'));
    name = name.Left(name.ReverseFind('.'));
    EXPECT_EQ(name.Mid(name.ReverseFind('-') + 1), "drive01");
}

TEST(LayerName, IndoorFloorNamesMatchImageLayerNames)
{
    // The floor plan image of building A, floor B in an indoor window, as the window removes it.
    const CString title = "Map_Indoor Test 1";
    // Mid(4) drops the leading Map_, so the expected name is Indoor Test 1-A_B. Type 7 has no
    // stream part, hence the single hyphen.
    EXPECT_EQ(ConstructLayerName(title, "", "A_B", 7), title.Mid(4) + "-" + "A" + "_" + "B");
}

TEST(LayerName, NamesNotBuiltHereParseToNothingHarmful)
{
    // Without a hyphen there is no stream and no parameter; an underscore alone, as in
    // route_Point, does not count.
    EXPECT_EQ(GetStreamByLayerName("roads"), "");
    EXPECT_EQ(GetParamByLayerName("roads"), "");
    EXPECT_EQ(GetStreamByLayerName(""), "");
    EXPECT_EQ(GetParamByLayerName("route_Point"), "");
}

TEST(LayerName, LegendNamesGoBackToTheLayer)
{
    // Only the way there and back is fixed, not the legend's own spelling. Names without the
    // window prefix, and the empty name, must survive it too.
    for (const char* name : {"1-UE1-RxLev", "roads", "1--Cell", "Indoor Test-A_B", ""})
        EXPECT_EQ(LegendToLayer(LayerToLegend(name, "Map_1"), "Map_1"), name);
}

}  // namespace
