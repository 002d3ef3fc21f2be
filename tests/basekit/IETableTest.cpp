/*
 * Checks the table that links each IE's name, numeric id and short map name, and that holds the
 * value segments used to draw it. Most tests build a fresh table with MakeDefaultIETable, look
 * entries up in one direction and then in the other, and expect to land where they began. Others
 * replace and edit segments, or add items to an empty table to see duplicates refused. The last
 * test reads the global projects instead, so it depends on nothing having changed them earlier in
 * the run.
 */
#include "basekit/project/CProject.h"
#include "basekit/project/DefaultIETable.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Pairs a name with the id it must keep. Renumbering the default table breaks the test even if the
// table stays consistent in itself.
struct FixedIE {
    const char* name;
    int id;
};

// Ids the map window reads directly, with the name each must reach.
constexpr FixedIE kFixed[] = {
    {"Longitude", 2379},
    {"Latitude", 2380},
    {"Distance", 2381},
    {"Heading", 2386},
    {"CellParameterID", 140},
    {"CI", 146},
    {"UARFCN", 147},
    {"PCCPCH_RSCP", 499},
    {"PCCPCH_CIR", 507},
    {"Sintrasearch", 152},
    {"Sintersearch", 153},
    {"Treselection", 155},
    {"Qhyst1s", 157},
    {"UE_TXPWR_MAX_RACH", 5260},
    {"Qrxlevmin", 5261},
    {"NborCellParameterID_0", 1141},
    {"NborCellParameterID_31", 1172},
    {"NborUARFCN_0", 1173},
    {"NborPCCPCHRSCP_0", 1205},
    {"NborPCCPCHRSCP_31", 1236},
    {"UARFCN_Scan_1", 2436},
    {"CellParameterID_Scan_1", 2500},
    {"CellParameterID_Scan_64", 2563},
    {"GSM_LAC", 31699},
    {"GSM_CI", 31701},
    {"RxLev", 32078},
    {"NborBCCH_0", 32091},
    {"NborBSIC_0", 32097},
    {"NborRxLev_0", 32103},
    {"NborRxLev_5", 32108},
    {"BCCH_Scan_1", 33342},
    {"BSIC_Scan_1", 33343},
    {"EARFCN_DL", 33361},
    {"Cell_ID", 33362},
    {"PBCH_RSRP", 33415},
};

TEST(IETable, FixedIdsReachTheirNames)
{
    const CParameters table = MakeDefaultIETable();
    for (const FixedIE& ie : kFixed) {
        SCOPED_TRACE(ie.name);
        EXPECT_EQ(table.GetIEID(ie.name), ie.id);
        EXPECT_EQ(table.GetIENameByID(ie.id), ie.name);
        // The way back from the map name reaches the same IE only while no two IEs share a map
        // name.
        const CString mapName = table.GetMapNameByIEName(ie.name);
        EXPECT_EQ(table.GetIENameByMapName(mapName), ie.name);
    }
}

TEST(IETable, MapNamesFitAColumnAreUniqueAndKeepRawNames)
{
    const CParameters table = MakeDefaultIETable();
    std::set<CString> mapNames;
    // The limit is compared with GetLength, which counts bytes, so a Chinese character uses up
    // several. The insert reports false in its second member when the map name was already there.
    for (const CIEItem* pItem : table.GetAllIEs()) {
        EXPECT_LE(pItem->m_strMapName.GetLength(), CParameters::kMaxMapNameBytes) << pItem->m_strName;
        EXPECT_TRUE(mapNames.insert(pItem->m_strMapName).second) << pItem->m_strMapName;
    }
    // These names must pass through unchanged, whereas RxLev_Sub below loses its underscore.
    for (const char* raw : {"MessageID", "RxLev", "CI", "BSIC", "BCCH", "UARFCN", "Longitude", "Latitude", "LAC"})
        EXPECT_EQ(table.GetMapNameByIEName(raw), raw);
    EXPECT_EQ(table.GetMapNameByIEName("RxLev_Sub"), "RxLevSub");
    EXPECT_EQ(table.GetIENameByMapName("RxLevSub"), "RxLev_Sub");
    // An unknown name gives an empty map name and the id -1, so a caller has to test for both.
    EXPECT_EQ(table.GetMapNameByIEName("NoSuchIE"), "");
    EXPECT_EQ(table.GetIEID("NoSuchIE"), -1);
}

TEST(IETable, LevelsAreClassBreaksWithOrderedClasses)
{
    const CParameters table = MakeDefaultIETable();
    // Includes a scan and a neighbour variant, so that numbered IEs are shown to get the same
    // unit, type and segments as the plain ones.
    for (const char* level : {"PCCPCH_RSCP", "RxLev", "PBCH_RSRP", "PCCPCH_RSCP_Scan_1", "NborPCCPCHRSCP_3"}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(table.GetIEValueTypeByName(level), IE_VALUE_CLASS_BREAKS);
        EXPECT_EQ(table.GetIEMemType(level), IE_MEM_DOUBLE);
        EXPECT_EQ(table.GetIEUnitByIEName(level), "dBm");
        std::map<int, CSegment*> segments;
        ASSERT_TRUE(table.GetIESegment(level, segments));
        ASSERT_EQ(segments.size(), 5u);
        const CIEItem* pItem = table.GetParameterByIEName(level);
        // The first and last segments reach exactly to the item's minimum and maximum. With the
        // loop below, where each lower bound equals the upper bound before it, the range has no
        // gap and no overlap.
        EXPECT_EQ(segments.at(0)->m_dLower, pItem->m_dMin);
        EXPECT_EQ(segments.at(4)->m_dUpper, pItem->m_dMax);
        for (int i = 1; i < 5; ++i)
            EXPECT_EQ(segments.at(i)->m_dLower, segments.at(i - 1)->m_dUpper);
    }
    EXPECT_EQ(table.GetIEValueTypeByName("CellParameterID"), IE_VALUE_UNIQUE);
    EXPECT_EQ(table.GetIEMemType("SiteName"), IE_MEM_TEXT);
}

TEST(IETable, SegmentsAreStoredAsCopiesAndEditedByMapName)
{
    CParameters table = MakeDefaultIETable();
    CSegment low, high;
    low.m_dLower = -120;
    low.m_dUpper = -90;
    high.m_dLower = -90;
    high.m_dUpper = -40;
    // Only the upper segment is closed, so it contains its end, -40. The lower one keeps the
    // default type and leaves out its upper end, -90, which is where the next segment begins.
    high.m_nIntervalType = SEGMENT_CLOSED;
    {
        // The keys 3 and 7 are arbitrary. The table stores the segments in key order under 0 and
        // 1, and sets m_nIndex to match.
        std::map<int, CSegment*> mine = {{3, &low}, {7, &high}};
        ASSERT_TRUE(table.SetIESegment("PCCPCH_RSCP", mine));
    }
    low.m_dLower = 0;  // the table kept its own copy
    std::map<int, CSegment*> stored;
    ASSERT_TRUE(table.GetIESegment("PCCPCH_RSCP", stored));
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored.at(0)->m_dLower, -120);
    EXPECT_EQ(stored.at(1)->m_nIndex, 1);
    EXPECT_TRUE(stored.at(1)->Contains(-40));
    EXPECT_FALSE(stored.at(0)->Contains(-90));

    // These calls take the map name PCCPCHRSCP, without the underscore of the IE name used above.
    EXPECT_TRUE(table.SetSegmentColorByMapName("PCCPCHRSCP", 1, RGB(1, 2, 3)));
    EXPECT_EQ(table.GetSegmentColorByMapName("PCCPCHRSCP", 1), RGB(1, 2, 3));
    EXPECT_TRUE(table.SetSegmentSizeByMapName("PCCPCHRSCP", 0, 11));
    EXPECT_EQ(table.GetSegmentSizeByMapName("PCCPCHRSCP", 0), 11);
    // Two segments are stored, so 0 and 1 are the valid indexes and 2 is refused.
    EXPECT_FALSE(table.SetSegmentColorByMapName("PCCPCHRSCP", 2, 0));
    EXPECT_FALSE(table.SetIESegment("NoSuchIE", stored));
}

TEST(IETable, RefusesDuplicatesAndOverlongMapNames)
{
    // Starts from an empty table with one item. Each later copy clashes in a single respect (name,
    // map name or id) and changes the other two, so a refusal can have only that cause.
    CParameters table;
    CIEItem item;
    item.m_strName = "A";
    item.m_strMapName = "A";
    item.m_nID = 1;
    ASSERT_TRUE(table.AddIE(item));
    CString error;
    CIEItem sameName = item;
    sameName.m_strMapName = "B";
    sameName.m_nID = 2;
    EXPECT_FALSE(table.AddIE(sameName, &error));
    CIEItem sameMap = item;
    sameMap.m_strName = "B";
    sameMap.m_nID = 2;
    EXPECT_FALSE(table.AddIE(sameMap, &error));
    CIEItem sameID = item;
    sameID.m_strName = "C";
    sameID.m_strMapName = "C";
    EXPECT_FALSE(table.AddIE(sameID, &error));
    CIEItem longMap = item;
    longMap.m_strName = "D";
    // Eleven bytes, over the limit, while its name and id are new.
    longMap.m_strMapName = "ElevenBytes";
    longMap.m_nID = 4;
    EXPECT_FALSE(table.AddIE(longMap, &error));
    EXPECT_FALSE(error.IsEmpty());
    // None of the refused items was partly added.
    EXPECT_EQ(table.GetCount(), 1);
}

TEST(IETable, ProjectsStartFromTheSystemProject)
{
    // Nothing is loaded first: both globals must already hold the default IEs and events, and the
    // project has no path yet.
    EXPECT_EQ(g_project->GetIEID("Longitude"), 2379);
    EXPECT_EQ(g_sysProject->GetIEID("Latitude"), 2380);
    EXPECT_NE(g_project->GetEvents()->GetEventByEventName("掉话"), nullptr);
    EXPECT_GT(g_project->GetEventBmpID("切换成功"), 0);
    EXPECT_TRUE(g_project->GetPath().IsEmpty());
}

}  // namespace
