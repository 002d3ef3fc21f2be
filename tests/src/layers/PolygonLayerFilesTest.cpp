// The polygon layers the plug-in writes, read back through GDAL as other GIS programs read them:
// zones as the zone tool gives them (open rings, drawn either way round) exported by the zone
// export command, and the sectors of a cell layer (wedges, slices of multi-carrier sites, rings
// of omnidirectional cells).
#include "../../molib/GdalPolygons.h"
#include "support/CellLayerFixture.h"

#include "afx/dialogs/CFileDialog.h"
#include "feedsource/CServiceManager.h"
#include "feedsource/log/ParametersColumnCatalog.h"
#include "molib/data/shapefile/BackgroundSetWrite.h"
#include "molib/geometry/PathData.h"
#include "zones/CZoneLayer.h"

#include <QTemporaryDir>

namespace {

class PolygonLayerFilesTest : public CellLayerFixture {
protected:
    void TearDown() override
    {
        afx::testing::SetFileDialogChooser(nullptr);
        view->InitServiceMgr(nullptr);
        CellLayerFixture::TearDown();
    }

    const CParameters table = MakeDefaultIETable();
    CServiceManager services{std::make_shared<ParametersColumnCatalog>(table), {}};
};

TEST_F(PolygonLayerFilesTest, ExportedZonesAreClosedClockwiseRings)
{
    view->InitServiceMgr(&services);
    ASSERT_TRUE(view->CreateZoneLayer());
    CZoneLayer* zones = view->GetZoneLayer();
    // Counter-clockwise, as the sample project's zones are given.
    zones->AddZone("北区", moLib::CMoPolygon::Make(
                               moLib::PathData({121.46, 31.23, 121.48, 31.23, 121.48, 31.24, 121.46, 31.24}, {0})));
    // A concave outline clicked clockwise.
    zones->AddZone("南区", moLib::CMoPolygon::Make(moLib::PathData(
                               {121.46, 31.20, 121.46, 31.22, 121.47, 31.21, 121.48, 31.22, 121.48, 31.20}, {0})));

    QTemporaryDir target;
    const std::string exported = target.filePath("zones.shp").toStdString();
    afx::testing::SetFileDialogChooser(
        [&](const afx::testing::FileDialogRequest&) { return std::optional<std::vector<std::string>>({exported}); });
    view->OnMapToolsExportZone();
    EXPECT_TRUE(boxes.empty()) << boxes.front();

    const GdalPolygons read = ReadPolygonsThroughGdal(QString::fromStdString(exported));
    EXPECT_TRUE(read.problems.isEmpty()) << read.problems.join('\n').toStdString();
    EXPECT_EQ(read.rings, (std::vector<int>{1, 1}));
}

TEST_F(PolygonLayerFilesTest, CellSectorsAreValidPolygons)
{
    Import(std::string("SiteName,CellName,CI,LAC,UARFCN,CellParameterID") + kPlacement +
               "S1,directed,101,1,10055,12,1,1,121.47,31.23,30,65\n"
               "S2,omni,102,1,10055,13,1,1,121.48,31.23,0,360\n"
               "S3,second_carrier,103,1,10063,14,2,2,121.49,31.23,200,90\n",
           CellSchema::kCellTable, 1);
    CCellLayer* layer = Show("地图窗口-Network-Cell", 1);
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(Features(layer), 3);

    moLib::WaitForAllSetWrites();  // the files written behind the picture
    const GdalPolygons read =
        ReadPolygonsThroughGdal((CMapMgr::GetMapFolder() + layer->GetLayerName() + ".shp").ToQString());
    EXPECT_TRUE(read.problems.isEmpty()) << read.problems.join('\n').toStdString();
    // The omnidirectional cell's ring has its hole.
    EXPECT_EQ(read.rings, (std::vector<int>{1, 2, 1}));
}

}  // namespace
