// Cell sector shapes as the cell layers build them, and SearchExpression on a point layer.

#include "molib/data/wrappers/CMoDataConnection.h"
#include "molib/data/wrappers/CMoFields.h"
#include "molib/data/wrappers/CMoMapLayer.h"
#include "molib/data/wrappers/CMoRecordset.h"
#include "molib/data/wrappers/CMoTableDesc.h"
#include "molib/geometry/CMoEllipse.h"
#include "molib/geometry/CMoPoint.h"
#include "molib/geometry/CMoPolygon.h"
#include "molib/geometry/CMoRectangle.h"
#include "molib/geometry/PathData.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

using namespace moLib;

constexpr double kMetre = 9.013881377321074e-6;
constexpr double kDegree = std::numbers::pi / 180;

CMoEllipse Disc(double x, double y, double r)
{
    return CMoEllipse::Make(x - r, y - r, x + r, y + r);
}

// One cell of a 50 m site radius: carriers 1 gives a wedge cut by a disc, 3 a ring slice, 0 an
// omnidirectional ring.
CMoPolygon CellShape(int cell, int carriers)
{
    const CMoRectangle world = CMoRectangle::Make(-180, -90, 180, 90);
    const double x = 116 + (cell % 1000) * 1e-3;
    const double y = 39 + (cell / 1000) * 1e-3;
    const double r = 50 * kMetre;
    if (carriers == 0)
        return Disc(x, y, r / 2).Difference(Disc(x, y, 10 * kMetre), world);
    const double azimuth = (cell * 37 % 360) * kDegree;
    const double ax = x + std::sin(azimuth) * 10 * kMetre;
    const double ay = y + std::cos(azimuth) * 10 * kMetre;
    const double reach = 2 * (r / std::cos(35 * kDegree) + r) + 0.0008;
    const double a = std::numbers::pi / 2 - azimuth - 16 * kDegree;
    const double b = std::numbers::pi / 2 - azimuth + 16 * kDegree;
    const CMoPolygon wedge = CMoPolygon::Make(PathData({ax, ay, ax + reach * std::cos(a), ay + reach * std::sin(a),
                                                        ax + reach * std::cos(b), ay + reach * std::sin(b)},
                                                       {0}));
    if (carriers == 1)
        return Disc(x, y, r).Intersect(wedge, world);
    const double ro = 2 * r / carriers;
    return Disc(x, y, ro).Difference(Disc(x, y, ro - r / carriers + 5 * kMetre), world).Intersect(wedge, world);
}

void BM_CellShape(benchmark::State& state)
{
    int cell = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(CellShape(cell++, static_cast<int>(state.range(0))).GetPathData().GetPointCount());
    state.SetLabel(state.range(0) == 0 ? "omni ring" : (state.range(0) == 1 ? "wedge cut by a disc" : "ring slice"));
}
BENCHMARK(BM_CellShape)->Arg(1)->Arg(3)->Arg(0);

// A point layer of drive-test samples, held in memory over its shapefile set as the map's layers
// hold theirs: 1,000,000 features with a long, a double and a text attribute.
constexpr long kSamples = 1000000;

CMoMapLayer& SampleLayer()
{
    static QTemporaryDir folder;
    static CMoMapLayer layer = [] {
        CMoDataConnection connection;
        connection.CreateDispatch("MapObjects2.DataConnection");
        connection.SetDatabase(folder.path().toUtf8().constData());
        connection.Connect();
        CMoMapLayer samples;
        samples.CreateDispatch("MapObjects2.MapLayer");
        samples.SetGeoDataset(connection.AddGeoDataset(
            "samples", moShapeTypePoint,
            CMoTableDesc::Make(
                {{"MessageID", moLong, 9}, {"RSCP", moDouble, 12, -1, 2}, {"CellName", moString, -1, 20}})));
        CMoRecordset records = samples.GetRecords();
        records.SetAutoFlush(FALSE);
        CMoFields fields = records.GetFields();
        CMoPoint point = CMoPoint::Make(0, 0);
        for (long i = 0; i < kSamples; ++i) {
            records.AddNew();
            fields.Item("MessageID").SetValue(i);
            fields.Item("RSCP").SetValue(-120.0 + static_cast<double>(i % 900) / 10);
            fields.Item("CellName").SetValue(("CELL_" + std::to_string(i % 5000) + "_海淀").c_str());
            point.SetX(116 + static_cast<double>(i % 1000) * 1e-3);
            point.SetY(39 + static_cast<double>(i / 1000) * 1e-3);
            fields.Item("Shape").SetValue(point.GetDispatch());
            records.Update();
        }
        records.SetAutoFlush(TRUE);
        records.StopEditing();
        return samples;
    }();
    return layer;
}

// SearchExpression over the whole layer: an equality is answered from the column's hash index
// (built before timing), other clauses by evaluating every row; the time per feature is the figure.
void BM_LayerSearchExpression(benchmark::State& state)
{
    static const char* clauses[] = {"MessageID = 777777", "RSCP >= -85.5 AND RSCP < -70 OR MessageID IN (1, 2, 3)",
                                    "CellName LIKE '%_42_%'"};
    const char* clause = clauses[state.range(0)];
    CMoMapLayer& layer = SampleLayer();
    long matches = layer.SearchExpression(clause).GetCount();
    for (auto _ : state)
        matches = layer.SearchExpression(clause).GetCount();
    state.SetItemsProcessed(state.iterations() * kSamples);
    state.SetLabel(std::string(clause) + ": " + std::to_string(matches) + " features");
}
BENCHMARK(BM_LayerSearchExpression)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
