// The cell lookups over the project's data mapper: by identity per technology, and by channel
// and code near a position, which waits until the host has loaded something.
#include "support/CellDatabaseFixture.h"

#include "basekit/SystemState.h"
#include "network/CellLookups.h"

namespace {

class CellLookupsTest : public CellDatabaseFixture {
protected:
    void TearDown() override
    {
        g_eSysState = m_savedState;
        CellDatabaseFixture::TearDown();
    }

    int m_savedState = g_eSysState;
};

TEST_F(CellLookupsTest, ByIdentityPerTechnology)
{
    struct Case {
        int protocol;
        int ci;
        int lac;
        const char* cellName;  // null: not found
    };
    const Case cases[] = {
        {1, 101, -255, "T1_1"},
        {7, 7001, 12345, "L1_1"},  // the LAC is not used for LTE
        {2, 501, 5000, "G1_1"},
        {2, 501, 5001, "G2_1"},
        {2, 501, 4999, nullptr},
        {1, 999, -255, nullptr},
        // Cells of tbl_Cell exist under this CI; no other technology asks for them.
        {4, 101, -255, nullptr},
        {5, 101, -255, nullptr},
        {3, 101, -255, nullptr},
        {0, 101, -255, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.protocol << " " << c.ci << " " << c.lac);
        CellParamRecord cell;
        EXPECT_EQ(FindCellByCI(c.protocol, c.ci, c.lac, cell), c.cellName != nullptr);
        EXPECT_EQ(cell.CellName, CString(c.cellName ? c.cellName : ""));
    }
    CellParamRecord cell;
    ASSERT_TRUE(FindCellByCI(1, 201, -255, cell));
    EXPECT_EQ(cell.Channel, 10055);
    EXPECT_EQ(cell.Code, 12);
    EXPECT_EQ(cell.LAC, -255);
    EXPECT_EQ(cell.Azimuth, 120.0);
}

TEST_F(CellLookupsTest, ByChannelAndCodeTheNearestCell)
{
    g_eSysState = SYS_STATE_LOADING;
    struct Case {
        int protocol;
        double lon, lat;
        int code, channel;
        int ci, lac;  // -1: not found, CI and LAC left as they were
    };
    const Case cases[] = {
        {1, 121.471, 31.23, 12, 10055, 101, 4000}, {1, 121.488, 31.23, 12, 10055, 201, -255},
        {7, 121.48, 31.23, 12, 38950, 7001, 6000}, {2, 121.515, 31.24, 7, 60, 503, -255},
        {2, 121.47, 31.23, 7, 62, 501, 5001},      {1, 121.47, 31.23, 13, 10055, -1, -1},
        {3, 121.47, 31.23, 12, 10055, -1, -1},     {4, 121.47, 31.23, 12, 10055, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.protocol << " " << c.code << "/" << c.channel);
        int ci = -1, lac = -1;
        EXPECT_EQ(FindCellByFreqCode(c.protocol, c.lon, c.lat, c.code, c.channel, ci, lac), c.ci != -1);
        EXPECT_EQ(ci, c.ci);
        EXPECT_EQ(lac, c.lac);
    }
}

TEST_F(CellLookupsTest, NoChannelAndCodeSearchWhileNothingIsLoaded)
{
    g_eSysState = SYS_STATE_IDLE;
    int ci = -1, lac = -1;
    EXPECT_FALSE(FindCellByFreqCode(1, 121.47, 31.23, 12, 10055, ci, lac));
    EXPECT_EQ(ci, -1);
    EXPECT_EQ(lac, -1);
    // Lookups by identity are not held back.
    CellParamRecord cell;
    EXPECT_TRUE(FindCellByCI(1, 101, -255, cell));
}

}  // namespace
