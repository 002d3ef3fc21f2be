/*
 * Generates an LTE network and a drive through it, and writes them as three shapefile layers.
 * SampleLayers::Make plans the network once and passes the same plan and plane to each writer, so
 * the wedges, sites and route points line up. Positions stay in metres east and north until a
 * shape is built, when the plane turns them into degrees. Each writer adds its records with auto
 * flush off and closes the edit at its end.
 */
#include "SampleLayers.h"

#include "make-project/DriveRoute.h"
#include "make-project/LocalPlane.h"
#include "make-project/NetworkPlan.h"
#include "make-project/RadioModel.h"
#include "make-project/SampleShapefiles.h"
#include "molib/data/wrappers/CMoFields.h"
#include "molib/data/wrappers/CMoRecordset.h"
#include "molib/geometry/CMoPoint.h"
#include "molib/geometry/CMoPolygon.h"
#include "molib/geometry/PathData.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

using namespace moLib;

namespace {

// At a spacing of 520 m, two wedges that face each other reach 360 m together and leave 160 m
// free.
constexpr double kSectorRadiusMetres = 180.0;
constexpr double kSiteSpacingMetres = 520.0;
// The same step goes to the route and to the radio model's Measure, so that the model is told the
// distance the route was asked to use; change them together.
constexpr double kRouteStepMetres = 12.0;
// One labelled route point in this many.
constexpr int kRouteLabelEvery = 150;
constexpr double kDegree = std::numbers::pi / 180.0;

// The outline of a sector's coverage: from the site out along its beam and back.
CMoPolygon Wedge(const LocalPlane& plane, const PlannedCell& cell)
{
    std::vector<double> xy{plane.Longitude(cell.east), plane.Latitude(cell.north)};
    constexpr int steps = 12;
    for (int i = 0; i <= steps; ++i) {
        // Bearings run clockwise from north, hence sine for east and cosine for north below. An
        // azimuth of 90 with a beam width of 60 gives 60 to 120 degrees in steps of 5, which are
        // 13 points on the arc.
        const double bearing = (cell.azimuth - cell.beamWidth / 2.0 + cell.beamWidth * i / steps) * kDegree;
        xy.push_back(plane.Longitude(cell.east + kSectorRadiusMetres * std::sin(bearing)));
        xy.push_back(plane.Latitude(cell.north + kSectorRadiusMetres * std::cos(bearing)));
    }
    // Repeating the site's position closes the ring, 15 points in all.
    xy.push_back(xy[0]);
    xy.push_back(xy[1]);
    return CMoPolygon::Make(PathData(std::move(xy), {0}));
}

// Cells of other networks in the plan are skipped, so the layer holds one wedge per LTE cell.
void WriteSectors(CMoMapLayer& layer, const LocalPlane& plane, const NetworkPlan& network)
{
    CMoRecordset records = layer.GetRecords();
    records.SetAutoFlush(FALSE);
    for (const PlannedCell& cell : network.cells) {
        if (cell.network != Network::Lte)
            continue;
        records.AddNew();
        records.GetFields().Item("CELL").SetValue(cell.cellName.c_str());
        // The plan counts sectors from 0, but the map's renderer looks for the values 1 to 3.
        records.GetFields().Item("SECTOR").SetValue(static_cast<long>(cell.sector + 1));
        records.GetFields().Item("Shape").SetValue(CMoShape(Wedge(plane, cell)));
        records.Update();
    }
    records.StopEditing();
}

// The plan lists cells, not sites. Taking only the LTE cell with sector 0 gives a site one point
// instead of one for each of its sectors.
void WriteSites(CMoMapLayer& layer, const LocalPlane& plane, const NetworkPlan& network)
{
    CMoRecordset records = layer.GetRecords();
    records.SetAutoFlush(FALSE);
    for (const PlannedCell& cell : network.cells) {
        if (cell.network != Network::Lte || cell.sector != 0)
            continue;
        records.AddNew();
        records.GetFields().Item("NAME").SetValue(cell.siteName.c_str());
        records.GetFields().Item("Shape").SetValue(
            CMoShape(CMoPoint::Make(plane.Longitude(cell.east), plane.Latitude(cell.north))));
        records.Update();
    }
    records.StopEditing();
}

// The plan, the drive and the radio model take different seeds, so a seed of 5 becomes 5, 6 and 7
// and a change in the draws of the plan does not shift those of the drive.
void WriteRoute(CMoMapLayer& layer, const LocalPlane& plane, const NetworkPlan& network, int points, unsigned seed)
{
    SampleRandom random(seed + 1);
    RadioModel radio(network, Network::Lte, seed + 2);
    const std::vector<RoutePoint> route = DriveRoute::Make(points, kRouteStepMetres, network.radius, random);
    CMoRecordset records = layer.GetRecords();
    records.SetAutoFlush(FALSE);
    for (std::size_t i = 0; i < route.size(); ++i) {
        const std::vector<HeardCell> heard = radio.Measure(route[i].east, route[i].north, kRouteStepMetres);
        // Where no cell is heard the model's floor stands in, so that each point has a number to
        // be classed by.
        const double level = heard.empty() ? radio.Floor() : heard.front().level;
        char label[32] = "";
        // Picks the middle of each run of 150 points: 75, 225, 375 and so on, which makes 16
        // labels on a route of 2400. The other points keep an empty text.
        if (i % kRouteLabelEvery == kRouteLabelEvery / 2)
            std::snprintf(label, sizeof label, "%.0f dBm", level);
        records.AddNew();
        records.GetFields().Item("RSRP").SetValue(level);
        records.GetFields().Item("LABEL").SetValue(label);
        records.GetFields().Item("Shape").SetValue(
            CMoShape(CMoPoint::Make(plane.Longitude(route[i].east), plane.Latitude(route[i].north))));
        records.Update();
    }
    records.StopEditing();
}

}  // namespace

SampleLayers SampleLayers::Make(const QString& folder, int siteCount, int routePoints, unsigned seed)
{
    // This generator serves the plan alone; WriteRoute makes its own from the same seed.
    SampleRandom planRandom(seed);
    const NetworkPlan network = NetworkPlan::Make(siteCount, kSiteSpacingMetres, planRandom);
    const LocalPlane plane;

    CMoDataConnection connection = SampleShapefiles::Connect(folder.toStdString());

    SampleLayers layers;
    layers.sectors = SampleShapefiles::NewLayer(connection, "Sectors", moShapeTypePolygon,
                                                {{"CELL", moString, -1, 32}, {"SECTOR", moLong, 2}});
    WriteSectors(layers.sectors, plane, network);
    layers.sites = SampleShapefiles::NewLayer(connection, "Sites", moShapeTypePoint, {{"NAME", moString, -1, 32}});
    WriteSites(layers.sites, plane, network);
    layers.route = SampleShapefiles::NewLayer(connection, "Route", moShapeTypePoint,
                                              {{"RSRP", moDouble, 8, -1, 2}, {"LABEL", moString, -1, 16}});
    WriteRoute(layers.route, plane, network, routePoints, seed);
    return layers;
}
