// The site value layer fed with the sites of the project's cells: one point per record at a
// usable position, moved by the layer's offset, all drawn with one black marker.
#include "basekit/geo/GeoMath.h"
#include "cells/CSiteValueLayer.h"
#include "molib/render/CMoGroupRenderer.h"
#include "molib/render/CMoValueMapRenderer.h"
#include "molib/symbols/CMoSymbol.h"
#include "support/CellLayerFixture.h"

using SiteValueLayerTest = CellLayerFixture;

TEST_F(SiteValueLayerTest, OnePointPerSiteAtItsPositionWithOneMarker)
{
    Import(std::string("SiteName,CellName,CI,LAC,UARFCN,CellParameterID") + kPlacement +
               "东站,C1,101,1,10055,12,1,1,121.47,31.23,0,65\n"
               "西站,C2,102,1,10055,13,1,1,121.48,31.24,0,65\n"
               "无位置,C3,103,1,10055,14,1,1,,,0,65\n"
               "远处,C4,104,1,10055,15,1,1,0,0,0,65\n",
           CellSchema::kCellTable, 1);
    const CString name = "地图窗口-Network-SiteValue";
    CMapLayerBase* layer = Feed(name, 1, MapLayerSiteValue);
    ASSERT_NE(dynamic_cast<CSiteValueLayer*>(layer), nullptr);
    ASSERT_EQ(Features(layer), 2);
    // A reload takes the setting's offset.
    CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(name);
    ASSERT_NE(setting, nullptr);
    setting->SetOffsetX(100.0);
    subjects.back()->Notify();
    ASSERT_EQ(Features(layer), 2);
    moLib::CMoRecordset records = layer->GetMapLayer().GetRecords();
    records.MoveFirst();
    EXPECT_EQ(records.GetFields().Item("SiteName").GetValueAsString(), CString("东站"));
    EXPECT_NEAR(records.GetFields().Item("Shape").GetShape().GetExtent().GetLeft(), 121.47 + MeterToLon(100.0), 1e-9);
    EXPECT_TRUE(boxes.empty());

    const moLib::CMoGroupRenderer group(layer->GetMapLayer().GetRenderer());
    ASSERT_GE(group.GetCount(), 1);  // then the labels of the setting
    const moLib::CMoValueMapRenderer values(group.Item(0));
    EXPECT_EQ(values.GetValueCount(), 0);
    const moLib::CMoSymbol marker = values.GetDefaultSymbol();
    EXPECT_EQ(marker.GetCharacterIndex(), 35);
    EXPECT_EQ(marker.GetColor(), 0u);
    EXPECT_EQ(marker.GetSize(), 4);
}
