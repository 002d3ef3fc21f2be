/*
 * Builds two shapefile layers in one folder, streets first and then districts, from a plan in
 * metres around the centre of the area. Coordinates are worked out east and north of that centre
 * and turned into longitude and latitude by the LocalPlane just before they are stored. Both
 * layers round the grid limit up to whole blocks in the same way, so they cover the same square.
 * The colours are written into the .shx files last, once both record sets have ended their
 * editing.
 */
#include "make-project/BackgroundMap.h"

#include "make-project/DriveRoute.h"
#include "make-project/SampleShapefiles.h"
#include "molib/data/shapefile/ShxColourWord.h"
#include "molib/data/wrappers/CMoFields.h"
#include "molib/data/wrappers/CMoRecordset.h"
#include "molib/geometry/CMoLine.h"
#include "molib/geometry/CMoPolygon.h"
#include "molib/geometry/PathData.h"
#include "molib/geometry/ShapeType.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {
// In reading order of the map, north-west to south-east, because Write picks a name by row * 3 +
// column.
constexpr const char* kDistrictNames[9] = {"西北区", "北区",   "东北区", "西区",  "中心区",
                                           "东区",   "西南区", "南区",   "东南区"};
constexpr int kRingSegments = 96;
// The colours the map shows them in, kept where the map keeps a shapefile's colour (OLE colours).
constexpr std::uint32_t kStreetColour = 0x00707070;
// An OLE colour keeps red in its lowest byte, so this one is red 242, green 234 and blue 216.
constexpr std::uint32_t kDistrictColour = 0x00D8EAF2;

struct Street {
    const char* name;
    std::vector<double> xy;  // longitude, latitude pairs
};

void AddRecord(moLib::CMoRecordset& records, const char* name, const moLib::CMoShape& shape)
{
    records.AddNew();
    records.GetFields().Item("NAME").SetValue(name);
    records.GetFields().Item("Shape").SetValue(shape);
    records.Update();
}

std::vector<Street> Streets(double areaRadius, const LocalPlane& plane)
{
    // Every street of the grid the drives walk, across the whole area, and the ring road around it.
    const double block = DriveRoute::kBlockMetres;
    // Rounded up so that the outermost streets lie at or beyond the limit. If the limit were 1900
    // m and a block 500 m, half would be 4 and reach 2000 m, giving nine streets in each
    // direction.
    const int half = static_cast<int>(std::ceil(DriveRoute::GridLimit(areaRadius) / block));
    const double reach = half * block;
    std::vector<Street> streets;
    for (int k = -half; k <= half; ++k) {
        const double at = k * block;
        streets.push_back(
            {"南北街", {plane.Longitude(at), plane.Latitude(-reach), plane.Longitude(at), plane.Latitude(reach)}});
        streets.push_back(
            {"东西路", {plane.Longitude(-reach), plane.Latitude(at), plane.Longitude(reach), plane.Latitude(at)}});
    }
    Street ring{"环路", {}};
    const double radius = DriveRoute::RingRadius(areaRadius);
    // The end value is included: 96 segments need 97 points, and the last, at a full turn, comes
    // back to the first and closes the ring. One segment covers 3.75 degrees.
    for (int i = 0; i <= kRingSegments; ++i) {
        const double angle = 2 * std::numbers::pi * i / kRingSegments;
        ring.xy.push_back(plane.Longitude(radius * std::cos(angle)));
        ring.xy.push_back(plane.Latitude(radius * std::sin(angle)));
    }
    streets.push_back(std::move(ring));
    return streets;
}
}  // namespace

namespace BackgroundMap {
std::vector<std::string> Write(const std::string& folder, double areaRadius, const LocalPlane& plane)
{
    moLib::CMoDataConnection connection = SampleShapefiles::Connect(folder);

    moLib::CMoMapLayer streets =
        SampleShapefiles::NewLayer(connection, "streets", moLib::moShapeTypeLine, {{"NAME", moLib::moString, -1, 16}});
    moLib::CMoRecordset streetRecords = streets.GetRecords();
    streetRecords.SetAutoFlush(FALSE);
    // The street is taken by non-const reference so that its coordinates can be moved into the
    // shape instead of copied.
    for (Street& street : Streets(areaRadius, plane))
        AddRecord(streetRecords, street.name,
                  moLib::CMoShape(moLib::CMoLine::Make(moLib::PathData(std::move(street.xy), {0}))));
    streetRecords.StopEditing();

    moLib::CMoMapLayer districts = SampleShapefiles::NewLayer(connection, "districts", moLib::moShapeTypePolygon,
                                                              {{"NAME", moLib::moString, -1, 16}});
    moLib::CMoRecordset districtRecords = districts.GetRecords();
    districtRecords.SetAutoFlush(FALSE);
    // Must stay the same rounding as in Streets, or the districts would end short of the street
    // grid or beyond it.
    const double reach =
        std::ceil(DriveRoute::GridLimit(areaRadius) / DriveRoute::kBlockMetres) * DriveRoute::kBlockMetres;
    const double side = 2 * reach / 3;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Columns run from west to east and rows from north to south. With a reach of 1500 m
            // the side is 1000 m, and row 1, column 1 spans -500 to 500 both ways and takes name
            // 4, the centre.
            const double west = -reach + column * side;
            const double north = reach - row * side;
            const double east = west + side;
            const double south = north - side;
            // Clockwise from the north-west corner, as a shapefile expects of an outer ring, with
            // the first corner repeated to close it.
            std::vector<double> xy = {plane.Longitude(west), plane.Latitude(north), plane.Longitude(east),
                                      plane.Latitude(north), plane.Longitude(east), plane.Latitude(south),
                                      plane.Longitude(west), plane.Latitude(south), plane.Longitude(west),
                                      plane.Latitude(north)};
            AddRecord(districtRecords, kDistrictNames[row * 3 + column],
                      moLib::CMoShape(moLib::CMoPolygon::Make(moLib::PathData(std::move(xy), {0}))));
        }
    }
    districtRecords.StopEditing();
    if (!moLib::WriteShxColourWord(folder + "/streets.shx", kStreetColour) ||
        !moLib::WriteShxColourWord(folder + "/districts.shx", kDistrictColour))
        throw std::runtime_error("cannot store the background map's colours in " + folder);
    return {folder + "/streets.shp", folder + "/districts.shp"};
}
}  // namespace BackgroundMap
