// The project's cells as the host's analyses see them, through the data mapper.

#include "MapperNetworkCells.h"
#include "forgeworks/MapperFixture.h"

namespace {
using MapperNetworkCellsTest = MapperFixture;

TEST_F(MapperNetworkCellsTest, AnswersFromTheProjectDatabase)
{
    const MapperNetworkCells cells(*m_mapper);
    double longitude = 0, latitude = 0;
    ASSERT_TRUE(cells.GetCellPosition(201, longitude, latitude));
    EXPECT_DOUBLE_EQ(longitude, 121.49);
    EXPECT_FALSE(cells.GetCellPosition(999, longitude, latitude));

    EXPECT_EQ(cells.FindNearestCell(121.495, 31.23, 12, 10055), 201);
    EXPECT_EQ(cells.FindNearestCell(121.495, 31.23, 99, 10055), -255);

    CellParamRecord record;
    ASSERT_EQ(m_mapper->UpdateCell(102, -255, {{"Indoor", "1"}}, record, 1), 1) << m_mapper->GetLastError();
    EXPECT_TRUE(cells.IsIndoorCell(102));
    EXPECT_FALSE(cells.IsIndoorCell(101));

    // Only the serving cell's own list counts.
    ASSERT_EQ(m_mapper->AddNeighbourRelation(101, 201, -255, -255, 1, 21), 1) << m_mapper->GetLastError();
    EXPECT_TRUE(cells.HasNeighbourRelation(101, 201));
    EXPECT_FALSE(cells.HasNeighbourRelation(201, 101));
}
}  // namespace
