/*
 * Checks the numeric helpers beneath the map: distances and metre conversions on a sphere,
 * coordinate validity, parsing of typed numbers, and the colour and size cycles. The functions are
 * free-standing and are called in no particular order, so each test compares results with known
 * values or with a second function that must agree.
 */
#include "basekit/geo/GeoMath.h"
#include "basekit/util/Numbers.h"
#include "basekit/util/Palette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

TEST(Geo, DistancesOnTheSphere)
{
    struct Case {
        double lon1, lat1, lon2, lat2, metres, tolerance;
    };
    // The tolerances follow the source of each value: exact fractions of the circumference get
    // 1e-6, the city pair 3 km. For the short step, 1e-5 degrees at about 111.19 km a degree gives
    // 1.1119 m, a length at which an arccosine formula loses its digits.
    const Case cases[] = {
        {0, 0, 180, 0, basekit::kHalfCircumference, 1e-6},  // half the equator
        {121.0, 0, 121.0, 90, basekit::kHalfCircumference / 2, 1e-6},
        {116.3975, 39.9087, 121.4737, 31.2304, 1067000, 3000},  // Beijing - Shanghai, about 1067 km
        {121.5, 31.2, 121.5, 31.2 + 1e-5, 1.1119, 1e-3},  // a metre north keeps its precision
        {10, 20, 10, 20, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CalDistance(c.lon1, c.lat1, c.lon2, c.lat2), c.metres, c.tolerance);
    EXPECT_DOUBLE_EQ(CalDistance(1, 2, 3, 4), CalDistance(3, 4, 1, 2));
}

TEST(Geo, MetreConversionsAreInverse)
{
    for (double metres : {-500.0, 0.0, 10.0, 12345.678}) {
        EXPECT_DOUBLE_EQ(LonToMeter(MeterToLon(metres)), metres);
        EXPECT_DOUBLE_EQ(LatToMeter(MeterToLat(metres)), metres);
    }
    // One degree of arc north is the distance the sphere gives.
    EXPECT_NEAR(LatToMeter(1.0), CalDistance(0, 0, 0, 1), 1e-6);
}

TEST(Geo, ValidityAndEquality)
{
    EXPECT_TRUE(IsValidLont(121.5));
    EXPECT_TRUE(IsValidLont(-180));
    // Zero is refused although it lies within the range, while -180 itself is accepted.
    EXPECT_FALSE(IsValidLont(0));
    EXPECT_FALSE(IsValidLont(-255));
    EXPECT_FALSE(IsValidLont(NAN));
    EXPECT_TRUE(IsValidLati(31.2));
    EXPECT_FALSE(IsValidLati(90.5));
    // The last argument acts as a number of decimals: a difference of 3e-9 is equal at 8, one of
    // 1e-8 is not.
    EXPECT_TRUE(IsEqualDouble(121.123456781, 121.123456784, 8));
    EXPECT_FALSE(IsEqualDouble(121.12345678, 121.12345679, 8));
    EXPECT_TRUE(IsEqualDouble(5, 5, 10));
}

TEST(Geo, PlaneCoordinatesKeepDirections)
{
    double x0, y0, xe, ye, xn, yn;
    CalGeoXY(121.0, 31.0, x0, y0, 0);
    CalGeoXY(121.01, 31.0, xe, ye, 0);
    CalGeoXY(121.0, 31.01, xn, yn, 0);
    EXPECT_GT(xe, x0);
    EXPECT_DOUBLE_EQ(ye, y0);
    EXPECT_GT(yn, y0);
    EXPECT_DOUBLE_EQ(xn, x0);
    double xw, yw;
    CalGeoXY(-73.9, 40.7, xw, yw, 1);
    EXPECT_LT(xw, 0);
}

TEST(Numbers, TypedTexts)
{
    struct Case {
        const char* text;
        BOOL number, inputInt;
    };
    // The two functions disagree on purpose. IsInputInt accepts what may still become an integer,
    // such as an empty text or a lone minus, and IsNumber wants a complete number but allows
    // blanks, fractions and exponents.
    const Case cases[] = {
        {"12", TRUE, TRUE},    {"-7", TRUE, TRUE},    {"+3", TRUE, TRUE},    {" 4 ", TRUE, FALSE}, {"1.5", TRUE, FALSE},
        {".5", TRUE, FALSE},   {"1e3", TRUE, FALSE},  {"1e", FALSE, FALSE},  {"", FALSE, TRUE},    {"-", FALSE, TRUE},
        {"abc", FALSE, FALSE}, {"1,5", FALSE, FALSE}, {"--1", FALSE, FALSE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsNumber(c.text), c.number) << c.text;
        EXPECT_EQ(IsInputInt(c.text), c.inputInt) << c.text;
    }
}

TEST(Numbers, FreqCPI)
{
    short freq = 1, cpi = 2;
    EXPECT_TRUE(ParseFreqCPI("10055/37", freq, cpi));
    EXPECT_EQ(freq, 10055);
    EXPECT_EQ(cpi, 37);
    // 99999 does not fit a short, whose largest value is 32767. After each refusal freq still
    // holds the 10055 parsed before.
    for (const char* bad : {"", "10055", "/37", "10055/", "a/b", "99999/1", "1/2/3"}) {
        EXPECT_FALSE(ParseFreqCPI(bad, freq, cpi)) << bad;
        EXPECT_EQ(freq, 10055);
    }
}

TEST(Palette, DistinctValuesGetDistinctColoursAndSizes)
{
    std::set<COLORREF> colours;
    for (int i = 0; i < 16; ++i)
        colours.insert(GetNextColor(i));
    EXPECT_EQ(colours.size(), 16u);
    EXPECT_EQ(GetNextColor(16), GetNextColor(0));
    EXPECT_EQ(GetNextSize(0), 4);
    // Sizes repeat sooner than colours: index 7 gives the same size as index 1, which fits a cycle
    // of 6.
    EXPECT_EQ(GetNextSize(7), GetNextSize(1));
}

}  // namespace
