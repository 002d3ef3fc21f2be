// Shape searches: each method on hand-made cases, then against a brute-force scan of random data.

#include "ShapefileTestSupport.h"

#include "molib/data/shapefile/ShapefileDataset.h"
#include "molib/data/table/ShapeSearch.h"
#include "molib/data/wrappers/CMoDataConnection.h"
#include "molib/data/wrappers/CMoLayers.h"
#include "molib/data/wrappers/CMoMapLayer.h"
#include "molib/data/wrappers/CMoTableDesc.h"
#include "molib/geometry/CMoPoint.h"
#include "molib/geometry/CMoPolygon.h"
#include "molib/geometry/CMoRectangle.h"
#include "molib/geometry/PathData.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

using namespace moLib;

namespace {

// The ring runs clockwise from the lower left corner and repeats it at the end.
CMoShape Square(double x, double y, double size)
{
    return CMoShape(CMoPolygon::Make(PathData({x, y, x, y + size, x + size, y + size, x + size, y, x, y}, {0})));
}

CMoShape Point(double x, double y)
{
    return CMoShape(CMoPoint::Make(x, y));
}

// A layer in a temporary folder with one long field "ID" numbering the features from 0.
class SearchLayer {
public:
    // Builds the dataset and adds the shapes in order. Nothing is deleted while loading, so a
    // feature's ID equals its slot in the table; the brute-force scans depend on this when they
    // compare slot numbers with IDs found by a search.
    SearchLayer(long shapeType, const std::vector<CMoShape>& shapes)
    {
        CMoDataConnection connection;
        EXPECT_TRUE(connection.CreateDispatch("MapObjects2.DataConnection"));
        connection.SetDatabase(m_dir.path().toUtf8().constData());
        EXPECT_TRUE(connection.Connect());
        CMoTableDesc desc;
        EXPECT_TRUE(desc.CreateDispatch("MapObjects2.TableDesc"));
        desc.SetFieldCount(1);
        desc.SetFieldName(0, "ID");
        desc.SetFieldType(0, moLong);
        desc.SetFieldPrecision(0, 9);
        m_dataset = connection.AddGeoDataset("search", shapeType, desc);
        EXPECT_TRUE(layer.CreateDispatch("MapObjects2.MapLayer"));
        layer.SetGeoDataset(m_dataset);
        CMoRecordset records = layer.GetRecords();
        // Auto flush is off while the records go in, up to 2000 of them, and is back on before the
        // first search.
        records.SetAutoFlush(FALSE);
        long id = 0;
        for (const CMoShape& shape : shapes) {
            records.AddNew();
            records.GetFields().Item("ID").SetValue(id++);
            records.GetFields().Item("Shape").SetValue(shape);
            records.Update();
        }
        records.SetAutoFlush(TRUE);
    }

    // Gives the scans direct access to the stored features, past the layer's search methods.
    [[nodiscard]] FeatureTable& Table() { return m_dataset.GetData()->Table(); }

    // Collects the IDs into a set, so results compare equal whatever order the search returns them
    // in. An empty recordset is at its end at once and gives an empty set. std::get throws if the
    // field does not hold a long.
    static std::set<long> Ids(CMoRecordset records)
    {
        std::set<long> ids;
        for (records.MoveFirst(); !records.GetEOF(); records.MoveNext())
            ids.insert(std::get<long>(records.GetFields().Item("ID").GetValue()));
        return ids;
    }

    CMoMapLayer layer;

private:
    QTemporaryDir m_dir;
    CMoGeoDataset m_dataset;
};

}  // namespace

TEST(ShapeSearchTest, EachMethodOnHandMadeCases)
{
    // 0: square (0,0)-(10,10); 1: triangle (20,0),(30,0),(20,10) whose box reaches (30,10).
    SearchLayer polygons(moShapeTypePolygon,
                         {Square(0, 0, 10), CMoShape(CMoPolygon::Make(PathData({20, 0, 20, 10, 30, 0, 20, 0}, {0})))});
    struct Case {
        const char* what;
        CMoShape shape;
        long method;
        std::set<long> expected;
    };
    // The triangle's long side runs along x + y = 30. The point (21, 1) sums to 22 and is inside;
    // (29, 9) sums to 38 and is outside, though still within the box up to (30, 10). That corner
    // separates the methods that look at the real outline from the one that compares extents. The
    // small rectangle's nearest corner, (28, 8), sums to 36, so it misses the triangle as well.
    const Case cases[] = {
        {"extent overlap reaches the triangle's empty corner", Point(29, 9), moExtentOverlap, {1}},
        {"a point inside the square", Point(5, 5), moContainedBy, {0}},
        {"a point on the square's edge", Point(10, 5), moContainedBy, {0}},
        {"a point outside both", Point(29, 9), moContainedBy, {}},
        {"point in polygon", Point(21, 1), moPointInPolygon, {1}},
        {"point in polygon, empty corner", Point(29, 9), moPointInPolygon, {}},
        {"a rectangle crossing the square", CMoShape(CMoRectangle::Make(8, 8, 12, 12)), moWithinOrCrossing, {0}},
        {"a rectangle over both", CMoShape(CMoRectangle::Make(-1, -1, 31, 11)), moWithinOrCrossing, {0, 1}},
        {"a rectangle in the triangle's empty corner",
         CMoShape(CMoRectangle::Make(28, 8, 29, 9)),
         moWithinOrCrossing,
         {}},
        {"the same square", Square(0, 0, 10), moIdentical, {0}},
        {"a shifted square", Square(0, 0.5, 10), moIdentical, {}},
        {"an unknown method", Point(5, 5), 3, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchLayer::Ids(polygons.layer.SearchShape(c.shape, c.method, "")), c.expected) << c.what;

    // The point is exactly 5 from the square's right side at x 10 and from the triangle's left
    // side at x 20. Both are found, so the limit itself counts as within; at 4.9 neither is.
    EXPECT_EQ(SearchLayer::Ids(polygons.layer.SearchByDistance(Point(15, 5), 5.0, "")), (std::set<long>{0, 1}));
    EXPECT_EQ(SearchLayer::Ids(polygons.layer.SearchByDistance(Point(15, 5), 4.9, "")), (std::set<long>{}));
    // The expression lacks its right-hand value. Such a search gives an empty recordset rather
    // than failing, and the reason is read from the layer afterwards.
    CMoRecordset bad = polygons.layer.SearchShape(Point(5, 5), moContainedBy, "ID = ");
    EXPECT_EQ(bad.GetCount(), 0);
    EXPECT_FALSE(polygons.layer.GetLastSearchError().IsEmpty());
}

TEST(ShapeSearchTest, SearchesAgreeWithABruteForceScanOnRandomData)
{
    // The fixed seed makes each run draw the same number sequence, so a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(0.0, 100.0);
    std::uniform_real_distribution<double> size(0.1, 8.0);
    std::vector<CMoShape> points;
    std::vector<CMoShape> squares;
    for (int i = 0; i < 2000; ++i) {
        // Some points on a coarse grid so that identical and containment searches hit.
        points.push_back(i % 4 == 0 ? Point(std::floor(coordinate(random)), std::floor(coordinate(random)))
                                    : Point(coordinate(random), coordinate(random)));
        squares.push_back(Square(coordinate(random), coordinate(random), size(random)));
    }
    for (auto* shapes : {&points, &squares}) {
        // The address of the vector tells which data set this is, and so which shape type the
        // layer needs.
        SearchLayer layer(shapes == &points ? moShapeTypePoint : moShapeTypePolygon, *shapes);
        FeatureTable& table = layer.Table();
        for (int probe = 0; probe < 60; ++probe) {
            // Probes are rounded down to whole coordinates like every fourth point, so a probe can
            // fall exactly on a stored point. Random fractions would hardly ever do so.
            const double x = std::floor(coordinate(random));
            const double y = std::floor(coordinate(random));
            // The last search shape is taken from the data itself, so moIdentical has at least one
            // hit in each round.
            const CMoShape searchShapes[] = {Point(x, y),
                                             CMoShape(CMoRectangle::Make(x, y, x + size(random), y + size(random))),
                                             Square(x, y, size(random)), (*shapes)[static_cast<std::size_t>(probe)]};
            for (const CMoShape& shape : searchShapes) {
                for (long method :
                     {moExtentOverlap, moContainedBy, moWithinOrCrossing, moPointInPolygon, moIdentical}) {
                    std::set<long> expected;
                    // The expected set comes from asking the predicate about each slot in turn,
                    // with no index to narrow the choice. A difference from the layer's search
                    // therefore points to a feature that the search wrongly skipped or added.
                    for (std::uint32_t f = 0; f < table.SlotCount(); ++f) {
                        if (MeetsMethod(table, f, shape, method))
                            expected.insert(static_cast<long>(f));
                    }
                    EXPECT_EQ(SearchLayer::Ids(layer.layer.SearchShape(shape, method, "")), expected) << method;
                }
                const double distance = size(random);
                std::set<long> expected;
                for (std::uint32_t f = 0; f < table.SlotCount(); ++f) {
                    // The same comparison for distance searches, with a random limit from 0.1 to
                    // 8.
                    if (IsWithinDistance(table, f, shape, distance))
                        expected.insert(static_cast<long>(f));
                }
                EXPECT_EQ(SearchLayer::Ids(layer.layer.SearchByDistance(shape, distance, "")), expected);
            }
        }
        // Edits keep the R-tree current: move a feature far away and find it there only.
        CMoRecordset first = layer.layer.SearchExpression("ID = 0");
        first.Edit();
        // The random data stays below 108 in both directions, so nothing else is near (500, 500).
        first.GetFields().Item("Shape").SetValue(shapes == &points ? Point(500, 500) : Square(500, 500, 1));
        first.Update();
        // The moved point is about 0.71 from the probe and the moved square contains it, so a
        // limit of 1 finds either one.
        EXPECT_EQ(SearchLayer::Ids(layer.layer.SearchByDistance(Point(500.5, 500.5), 1.0, "")), (std::set<long>{0}));
        EXPECT_EQ(SearchLayer::Ids(layer.layer.SearchExpression("ID = 0 AND ID < 5")), (std::set<long>{0}));
    }
}

// Points within or crossing a rectangle are the points at no distance from it, as the geometry
// measures it: inside, on its edges and corners, whichever corners the rectangle was made from.
TEST(ShapeSearchTest, PointsWithinOrCrossingARectangleAreThoseAtNoDistanceFromIt)
{
    // A grid of 13 by 13 points from 0 to 6 in steps of 0.5, where the point at column i and row j
    // is feature 13i + j. Halves are exact in binary, so points on an edge lie exactly on it and
    // the comparison with 0.0 below is sound.
    std::vector<CMoShape> points;
    for (int i = 0; i <= 12; ++i)
        for (int j = 0; j <= 12; ++j)
            points.push_back(Point(i * 0.5, j * 0.5));
    SearchLayer layer(moShapeTypePoint, points);
    // The first two are the same rectangle made from opposite corners. The third is narrower than
    // the grid step and holds only the column at x 2.5, the fourth has shrunk to the single point
    // (3, 3), and the last lies off the grid and must find nothing.
    const CMoRectangle rectangles[] = {CMoRectangle::Make(1, 1, 4, 3), CMoRectangle::Make(4, 3, 1, 1),
                                       CMoRectangle::Make(2.25, 0.75, 2.75, 5.25), CMoRectangle::Make(3, 3, 3, 3),
                                       CMoRectangle::Make(-2, -2, -1, -1)};
    for (const CMoRectangle& rectangle : rectangles) {
        std::set<long> expected;
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (CMoShape(rectangle).DistanceTo(points[i]) == 0.0)
                expected.insert(static_cast<long>(i));
        }
        EXPECT_EQ(SearchLayer::Ids(layer.layer.SearchShape(CMoShape(rectangle), moWithinOrCrossing, "")), expected)
            << rectangle.GetLeft() << " " << rectangle.GetBottom() << " " << rectangle.GetRight() << " "
            << rectangle.GetTop();
    }
    // A deleted point is found no more (the point at 2, 2 is feature 4 x 13 + 4).
    CMoRecordset deleted = layer.layer.SearchShape(Point(2, 2), moIdentical, "");
    deleted.SetAutoFlush(FALSE);
    // The search found one record; the recordset is placed on it before Delete.
    deleted.MoveFirst();
    deleted.Delete();
    const std::set<long> found =
        SearchLayer::Ids(layer.layer.SearchShape(CMoShape(rectangles[0]), moWithinOrCrossing, ""));
    EXPECT_EQ(found.count(4 * 13 + 4), 0u);
    // The rectangle from (1, 1) to (4, 3) holds 7 columns and 5 rows with its edges included, 35
    // points in all, less the deleted one.
    EXPECT_EQ(found.size(), 7u * 5u - 1u);
}

TEST(ShapeSearchTest, LayerCollectionOrderAndLookup)
{
    SearchLayer a(moShapeTypePoint, {Point(1, 1)});
    SearchLayer b(moShapeTypePoint, {Point(2, 2)});
    a.layer.SetName("A");
    b.layer.SetName("B");
    CMoLayers layers;
    EXPECT_TRUE(layers.Add(a.layer.GetDispatch()));
    EXPECT_TRUE(layers.Add(b.layer.GetDispatch()));
    // A layer already in the collection is refused, as is null, and neither attempt changes the
    // count.
    EXPECT_FALSE(layers.Add(b.layer.GetDispatch()));
    EXPECT_FALSE(layers.Add(nullptr));
    ASSERT_EQ(layers.GetCount(), 2);
    // The cast picks the lookup by index: a plain 0 could also convert to a null string pointer
    // for the lookup by name.
    EXPECT_EQ(layers.Item(short(0)), b.layer.GetDispatch());  // the last added is on top
    EXPECT_EQ(layers.Item("A"), a.layer.GetDispatch());
    // Index 1 is A at this point, so the order becomes A, B.
    layers.MoveToTop(1);
    EXPECT_EQ(layers.Item(short(0)), a.layer.GetDispatch());
    // A goes back down, giving B, A.
    layers.MoveToBottom(0);
    EXPECT_EQ(layers.Item(short(1)), a.layer.GetDispatch());
    // The first argument is the present index and the second the new one, so A moves from 1 to 0.
    layers.MoveTo(1, 0);
    EXPECT_EQ(layers.Item(short(0)), a.layer.GetDispatch());
    // This takes out A, which is on top. The wrapper a.layer still exists and is asked about its
    // records below.
    layers.Remove(0);
    EXPECT_EQ(layers.GetCount(), 1);
    EXPECT_FALSE(a.layer.GetRecords().GetUpdatable());  // removal let go of its files
    // A name that is not in the collection gives null.
    EXPECT_EQ(layers.Item("A"), nullptr);
    layers.Clear();
    EXPECT_EQ(layers.GetCount(), 0);
}
