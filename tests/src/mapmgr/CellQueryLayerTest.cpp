// Layers the view makes on demand: a cell element query's cells shown alone, and a layer of a
// type made anew.
#include "basekit/naming/LayerName.h"
#include "cells/CCellLayerVariant.h"
#include "cells/CellLayerNames.h"
#include "forgeworks/CFactory.h"
#include "forgeworks/IDBMapper.h"
#include "support/CellLayerFixture.h"

#include <filesystem>

using CellQueryLayerTest = CellLayerFixture;

TEST_F(CellQueryLayerTest, AQuerysCellsStandAloneInALayerOfTheirOwn)
{
    // The last argument is the network, 2 for GSM here and 7 for LTE below, not the number of
    // rows.
    Import(std::string("SiteName,CellName,CI,LAC,BCCH,BSIC,Band") + kPlacement +
               "G1,G1_1,501,5000,60,7,GSM900,1,1,121.47,31.23,0,65\n"
               "G2,G2_1,502,5001,62,7,GSM900,1,1,121.50,31.23,0,65\n",
           CellSchema::kGsmCellTable, 2);
    CCellLayer* all = Show("地图窗口-Network-Cell_GSM", 2);
    ASSERT_NE(all, nullptr);
    // The list owns the subject and the plain pointer only borrows it. It stays valid when another
    // subject is added later, as the object itself does not move.
    subjects.emplace_back(CFactory::Instance()->CreateSubject(2));
    ISubject* query = subjects.back().get();
    // Of the cells 501 and 502 the condition takes only the second, so the query layer must hold
    // one feature where the full layer has two.
    ASSERT_TRUE(CFactory::Instance()->CreateDBMapper()->LoadCellsToSubject(0, query, 2, "CI = 502"));

    CMapMgr& manager = view->GetMapMgr();
    ASSERT_TRUE(manager.ShowCellElementQuery(2, query));
    // The GSM name leaves the network argument empty and carries "_GSM" at its end, from which the
    // protocol 2 is read back. The LTE name below passes "LTE" as that argument instead.
    const CString name = ConstructLayerName("地图窗口", manager.GetStreamName(), "", MapLayerCellVariant) + "_GSM";
    EXPECT_EQ(CellLayerProtocol(name), 2);
    auto* result = dynamic_cast<CCellLayerVariant*>(manager.FindLayer(name));
    ASSERT_NE(result, nullptr) << name;
    EXPECT_EQ(Features(result), 1);
    EXPECT_FALSE(result->FindCellShape(502, 5001).IsEmpty());
    EXPECT_EQ(manager.GetMapLayerIndex(name), 0);
    EXPECT_FALSE(all->GetMapLayer().GetVisible());
    EXPECT_TRUE(result->GetMapLayer().GetVisible());

    // A second query of the network goes to the same layer, which follows its subject.
    ASSERT_TRUE(CFactory::Instance()->CreateDBMapper()->LoadCellsToSubject(0, query, 2, "CI > 0"));
    // Loading refills the same subject, and the notification makes the layer redraw its features:
    // "CI > 0" matches both cells, so the count goes from 1 to 2 before the query is shown again.
    query->Notify();
    EXPECT_EQ(Features(result), 2);
    ASSERT_TRUE(manager.ShowCellElementQuery(2, query));
    EXPECT_EQ(manager.FindLayer(name), result);
    EXPECT_FALSE(manager.ShowCellElementQuery(2, nullptr));

    // An LTE query's layer is an LTE cell layer, not one of TD-SCDMA cells.
    Import(std::string("SiteName,CellName,CI,LAC,CellID,TAC,Frequency,CellPhyID") + kPlacement +
               "L1,L1_1,7001,6000,1,6000,38950,12,1,1,121.50,31.25,180,65\n",
           CellSchema::kCellTable, 7);
    // The subject is made with 2 as before; the 7 given to the load and to the show is what makes
    // this an LTE query.
    subjects.emplace_back(CFactory::Instance()->CreateSubject(2));
    ISubject* lte = subjects.back().get();
    ASSERT_TRUE(CFactory::Instance()->CreateDBMapper()->LoadCellsToSubject(0, lte, 7, "CI = 7001"));
    ASSERT_TRUE(manager.ShowCellElementQuery(7, lte));
    auto* lteResult = dynamic_cast<CCellLayerVariant*>(
        manager.FindLayer(ConstructLayerName("地图窗口", manager.GetStreamName(), "LTE", MapLayerCellVariant)));
    ASSERT_NE(lteResult, nullptr);
    EXPECT_EQ(lteResult->GetProtocolType(), 7);
    EXPECT_EQ(Features(lteResult), 1);
}

TEST_F(CellQueryLayerTest, ARecreatedLayerStartsEmptyOnTopWithItsOldFilesGone)
{
    CMapMgr& manager = view->GetMapMgr();
    CMapLayerBase* first = manager.RecreateLayer(MapLayerNetLine, 0);
    ASSERT_NE(first, nullptr);
    const CString name = first->GetLayerName();
    EXPECT_EQ(name, ConstructLayerName("地图窗口", "", "", MapLayerNetLine));
    moLib::CMoRecordset records = first->GetMapLayer().GetRecords();
    // One record without any values is enough to tell the old layer from a new, empty one.
    records.AddNew();
    records.Update();
    ASSERT_EQ(Features(first), 1);
    // Without a layer above, the old position would already be index 0 and the check for the top
    // would prove nothing.
    Show("地图窗口-Network-Cell", 1);  // an empty cell layer above it

    // From here on only the name is used, not the first pointer, since the layer behind it has
    // been replaced.
    CMapLayerBase* again = manager.RecreateLayer(MapLayerNetLine, 0);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(manager.FindLayer(name), again);
    EXPECT_EQ(Features(again), 0);
    EXPECT_EQ(manager.GetMapLayerIndex(name), 0);
    // The name is unchanged, so the new shapefile takes the place of the old one; the count of 0
    // shows that the old record did not survive in it.
    EXPECT_TRUE(std::filesystem::exists((manager.GetMapFolder() + name + ".shp").str()));
}
