// The names of the check layers hold the words the map window tells their kinds by, and every
// test the window makes of a check layer's name decides as the layer's type says.
#include "support/CellLayerFixture.h"

#include "basekit/naming/LayerName.h"
#include "basekit/project/CMapLayerSetting.h"
#include "checks/CheckLayerNames.h"

#include <string>

namespace {

// Adds nothing to the fixture. The cell layer fixture is needed because the test goes beyond
// comparing strings: it creates each layer through the view's map manager and reads its setting
// back from the project.
class CheckLayerNamesTest : public CellLayerFixture {};

// Each row of the table is turned into a layer name, the name is searched for the kind words, and
// a layer is then created under it to compare its default setting with the row.
TEST_F(CheckLayerNamesTest, EveryNameTestMatchesTheKindOfItsCheck)
{
    Import(std::string("SiteName,CellName,CI,LAC,UARFCN,CellParameterID") + kPlacement +
               "T1,T1_1,101,4000,10055,12,1,1,121.47,31.23,0,65\n",
           CellSchema::kCellTable, 1);
    Import(std::string("SiteName,CellName,CI,LAC,BCCH,BSIC") + kPlacement +
               "G1,G1_1,501,5000,60,7,1,1,121.47,31.23,0,65\n",
           CellSchema::kGsmCellTable, 2);
    // The kind follows the word in the name, not the enumerator: MapLayerUnilateralCellVerify and
    // MapLayerLonelyCellVerify are both expected to read as Query.
    enum Kind { Query, Verify };
    struct Case {
        MapLayerTypeEnum type;
        const char* tech;  // "GSM" for a check of GSM cells
        Kind kind;
        bool oneWay;
        bool tdGsm;
        // Follows the kind except for TD-GSM checks: "MNC" for a query, "主/副" for a verification,
        // but "CellGroup" for both TD-GSM kinds.
        const char* colourField;  // the default setting's, before map names
        const char* labelField;
    };
    const Case cases[] = {
        {MapLayerNeighbourCellQuery, "", Query, false, false, "MNC", "CellName"},
        {MapLayerNeighbourCellQuery, "GSM", Query, false, false, "MNC", "CellName"},
        {MapLayerUnilateralCellVerify, "", Query, true, false, "MNC", "CellName"},
        {MapLayerUnilateralCellVerify, "GSM", Query, true, false, "MNC", "CellName"},
        {MapLayerLonelyCellVerify, "", Query, false, false, "MNC", "CellName"},
        {MapLayerLonelyCellVerify, "GSM", Query, false, false, "MNC", "CellName"},
        {MapLayerFreqAndCPIQuery, "", Query, false, false, "MNC", "CellName"},
        {MapLayerFreqAndCPIVerify, "", Verify, false, false, "主/副", "CellName"},
        {MapLayerFreqAndDownCPIVerify, "", Verify, false, false, "主/副", "CellName"},
        {MapLayerFreqAndDownCPIQuery, "", Query, false, false, "MNC", "CellName"},
        {MapLayerFreqAndCustomCPIQuery, "", Query, false, false, "MNC", "CellName"},
        {MapLayerFreqAndCustomCPIVerify, "", Verify, false, false, "主/副", "CellName"},
        {MapLayerSameCodeQuery, "", Query, false, false, "MNC", "CellName"},
        {MapLayerSameCodeVerify, "", Verify, false, false, "主/副", "CellName"},
        {MapLayerTDGSMNeighbourCellVerify, "", Verify, false, true, "CellGroup", "CellName"},
        {MapLayerTDGSMNeighbourCellQuery, "", Query, false, true, "CellGroup", "CellName"},
    };
    for (const Case& c : cases) {
        CString name = ConstructLayerName("Map_1", "UE1", "", c.type);
        // An empty tech adds no suffix, while "GSM" adds "_GSM". The suffix also keeps the two
        // rows of one type apart, as settings are looked up by name.
        if (*c.tech)
            name += CString("_") + c.tech;
        SCOPED_TRACE(name.GetString());
        // The kind word keeps the name's grammar: its stream and technology come back out.
        EXPECT_EQ(GetStreamByLayerName(name), "UE1");
        EXPECT_EQ(GetParamByLayerName(name), c.tech);
        // Only the part after the last hyphen is searched for an underscore, since the map name
        // "Map_1" has one of its own.
        const CString kind = name.Mid(name.ReverseFind('-') + 1);
        EXPECT_EQ(kind.Find('_') >= 0, *c.tech != '\0');
        // A row is either Query or Verify, so this line and the next require exactly one of the
        // two words in the name.
        EXPECT_EQ(name.Find(checks::kQueryWord) >= 0, c.kind == Query);
        EXPECT_EQ(name.Find(checks::kVerifyWord) >= 0, c.kind == Verify);
        EXPECT_EQ(name.Find(checks::kOneWayWord) >= 0, c.oneWay);
        EXPECT_EQ(name.Find(checks::kTdGsmWord) >= 0, c.tdGsm);
        EXPECT_EQ(name.Find(checks::kTdGsmVerifyWord) >= 0, c.tdGsm && c.kind == Verify);
        EXPECT_EQ(name.Find(checks::kTdGsmQueryWord) >= 0, c.tdGsm && c.kind == Query);
        // The TD-GSM rows have an empty tech, so their names must not end like those of GSM cell
        // checks.
        EXPECT_EQ(name.Right(4) == "_GSM", *c.tech != '\0');
        // The default setting a new check layer gets follows those words.
        ASSERT_TRUE(view->GetMapMgr().CreateLayer(name, c.type));
        const CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(name);
        ASSERT_NE(setting, nullptr);
        const CString colourMapName = g_project->GetMapNameByIEName(c.colourField);
        EXPECT_EQ(setting->GetColorRenderName(), colourMapName.IsEmpty() ? CString(c.colourField) : colourMapName);
        // Unlike the colour field, the label has no fallback to the raw field name: exactly one
        // label is expected, equal to whatever the project maps "CellName" to.
        EXPECT_EQ(setting->GetCustomLabel(), std::vector<CString>{g_project->GetMapNameByIEName(c.labelField)});
    }
}

}  // namespace
