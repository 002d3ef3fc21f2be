// The extended map control: extent history, full extent of layers and drawings, layer index,
// current-tool classification, the shape in progress drawn only for drawing tools, conversions
// and the delegation of the cursor to an owner window.
#include <gtest/gtest.h>

#include "../../molib/TestLayers.h"
#include "afx/core/Messages.h"
#include "afx/gdi/CDC.h"
#include "mapctl/CMap1Ex.h"
#include "mapctl/CMoToolDraw.h"
#include "mapctl/CMoToolManager.h"
#include "mapctl/MapLayerFunctions.h"
#include "molib/control/ExportType.h"
#include "molib/data/raster/CMoImageLayer.h"
#include "molib/data/wrappers/CMoMapLayer.h"
#include "molib/geometry/CMoParts.h"
#include "molib/geometry/PathData.h"
#include "support/ImageLayerSupport.h"
#include "support/ToolNameLiteral.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

using namespace moLib;

namespace {

// The window shows x -5..15 and y 0..10 at ten pixels per map unit.
void OpenMapWindow(CMap1Ex& map)
{
    // A failed ASSERT here returns from this helper alone, so the calling test goes on and its own
    // checks then fail as well.
    ASSERT_TRUE(map.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 3101));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(map.GetWidget()));
    // The window is twice as wide as it is high, so the square asked for is fitted to the height:
    // 100 pixels for 10 units. The 200 pixels across then hold 20 units, centred on x 5.
    map.SetExtent(CMoRectangle::Make(0, 0, 10, 10));
}

// Map coordinates grow upwards, so top is the larger y; the initializers below follow the order
// left, top, right, bottom.
struct Sides {
    double left, top, right, bottom;
};

// An empty rectangle fails first, so its sides are not compared. The tolerance absorbs the
// rounding of sums such as 1 - 0.4.
void ExpectSides(const CMoRectangle& rect, const Sides& expected)
{
    ASSERT_FALSE(rect.IsEmpty());
    EXPECT_NEAR(rect.GetLeft(), expected.left, 1e-9);
    EXPECT_NEAR(rect.GetTop(), expected.top, 1e-9);
    EXPECT_NEAR(rect.GetRight(), expected.right, 1e-9);
    EXPECT_NEAR(rect.GetBottom(), expected.bottom, 1e-9);
}

// Keeps an extent as four plain numbers, so that later zooms of the map cannot change what a test
// remembered.
Sides SidesOf(const CMoRectangle& rect)
{
    return {rect.GetLeft(), rect.GetTop(), rect.GetRight(), rect.GetBottom()};
}

// A point layer in folder with one record per point (none for an empty list).
CMoMapLayer PointLayer(const QString& folder, const char* name, const std::vector<std::pair<double, double>>& points)
{
    CMoMapLayer layer = MakeLayer(folder, name, 21);
    for (const auto& [x, y] : points)
        AddShape(layer, CMoShape(CMoPoint::Make(x, y)));
    return layer;
}

CMoLine Line(double x1, double y1, double x2, double y2)
{
    PathData path;
    const double xy[] = {x1, y1, x2, y2};
    path.AddPart(xy);
    return CMoLine::Make(std::move(path));
}

// The steps are start, first, second and a third extent. Two steps back from the third reach
// first, one forward reaches second, and the third is then still ahead until a new zoom discards
// it.
TEST(MapControlExTest, BackAndForwardWalkTheRecordedExtentsAndANewZoomDropsTheForwardOnes)
{
    CMap1Ex map;
    OpenMapWindow(map);
    // The extents are read back instead of reusing the rectangles passed in, because the control
    // widens them to the shape of the window: 2..8 in both directions is shown as x -1..11.
    const Sides start = SidesOf(map.GetExtent());
    map.SetExtent(CMoRectangle::Make(2, 2, 8, 8));
    const Sides first = SidesOf(map.GetExtent());
    map.SetExtent(CMoRectangle::Make(3, 3, 7, 7));
    const Sides second = SidesOf(map.GetExtent());
    map.SetExtent(CMoRectangle::Make(4, 4, 6, 6));

    map.GoBack();
    map.GoBack();
    ExpectSides(map.GetExtent(), first);
    map.GoForward();
    ExpectSides(map.GetExtent(), second);
    EXPECT_TRUE(map.CanGoForward());

    // Set while second is shown, so second becomes the step before it, and the third extent can no
    // longer be reached.
    map.SetExtent(CMoRectangle::Make(1, 1, 9, 9));
    EXPECT_FALSE(map.CanGoForward());
    map.GoForward();  // nothing to go to
    map.GoBack();
    ExpectSides(map.GetExtent(), second);
    map.GoBack();
    map.GoBack();
    ExpectSides(map.GetExtent(), start);
    map.GoBack();  // the first extent set on the window is the oldest step
    map.GoBack();
    EXPECT_FALSE(map.CanGoBack());
}

// No window is created and SetExtent is not called, so CenterAt is the sole change that could have
// left a step in either direction.
TEST(MapControlExTest, ChangesTheControlMakesItselfAreNotRecorded)
{
    CMap1Ex map;
    ASSERT_FALSE(map.CanGoBack());
    map.CenterAt(3, 4);
    EXPECT_FALSE(map.CanGoBack());
    EXPECT_FALSE(map.CanGoForward());
}

// The boxes of all layers and drawings are joined first, and the margin is added once, at the end.
// It is a tenth of the longer side and the same on all four sides: 2.5 x 3 gives 0.3, also to the
// left and right.
TEST(MapControlExTest, FullExtentJoinsLayersWithRecordsImagesAndDrawingsWithATenthMargin)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    struct Case {
        const char* what;
        bool emptyLayer, pointLayer, images, drawing;
        // Unset where the full extent must come back empty. A layer without records counts as
        // nothing, not as a box at 0, 0.
        std::optional<Sides> expected;
    };
    const Case cases[] = {
        {"nothing", false, false, false, false, std::nullopt},
        {"a vector layer without records", true, false, false, false, std::nullopt},
        // Points (1, 1) and (5, 3): 4 x 2, margin 0.4.
        {"points", true, true, false, false, Sides{0.6, 3.4, 5.4, 0.6}},
        // Images 10..12 x 19..20 and 14..16 x 20..21: 6 x 2, margin 0.6.
        {"images only", false, false, true, false, Sides{9.4, 21.6, 16.6, 18.4}},
        // Rectangle (1, 1)-(3, 2) and a line (0.5, 1.5)-(2, 4): 2.5 x 3, margin 0.3.
        // Everything: 0.5..16 x 1..21, margin 2.
        {"drawings only", false, false, false, true, Sides{0.2, 4.3, 3.3, 0.7}},
        {"everything", true, true, true, true, Sides{-1.5, 23, 18, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new map for each row, so layers and shapes of one row do not widen the extent of the
        // next. The folder is shared by the rows.
        CMap1Ex map;
        if (c.emptyLayer)
            map.GetLayers().Add(PointLayer(folder, "empty", {}).GetDispatch());
        if (c.pointLayer)
            map.GetLayers().Add(PointLayer(folder, "points", {{1, 1}, {5, 3}}).GetDispatch());
        if (c.images) {
            // The two numbers are the left and top side of the image, which covers 2 x 1 units:
            // 10, 20 gives 10..12 x 19..20.
            map.GetLayers().Add(MakeImageLayer(folder, "west", 10, 20).GetDispatch());
            map.GetLayers().Add(MakeImageLayer(folder, "east", 14, 21).GetDispatch());
        }
        if (c.drawing) {
            map.AddRect(CMoRectangle::Make(1, 1, 3, 2));
            map.AddLine(Line(0.5, 1.5, 2, 4));
        }
        const CMoRectangle full = map.GetFullExtent();
        if (c.expected)
            ExpectSides(full, *c.expected);
        else
            EXPECT_TRUE(full.IsEmpty());
    }
}

TEST(MapControlExTest, DrawingsExtentEnclosesEveryKindOfShapeAndClearDrawForgetsThem)
{
    CMap1Ex map;
    EXPECT_TRUE(map.GetDrawExtent().IsEmpty());
    map.AddRect(CMoRectangle::Make(1, 1, 3, 2));
    ExpectSides(map.GetDrawExtent(), {1, 2, 3, 1});

    // Shapes on longitude or latitude 0, and on both sides of them, count like any other.
    PathData ring;
    // The ring covers x -2..1 and y -3..0 and has vertices at x 0 and at y 0, which would be lost
    // if 0 were taken to mean "not set".
    const double xy[] = {-2, -1, 0, -3, 1, 0};
    ring.AddPart(xy);
    map.AddPolygon(CMoPolygon::Make(std::move(ring)));
    // Here the larger y comes first, unlike in the rectangle above; the extent must still take 5
    // as the top.
    map.AddEllipse(CMoEllipse::Make(2, 5, 6, 4));
    // Left and bottom come from the polygon, top and right from the ellipse; the rectangle lies
    // inside and changes nothing.
    ExpectSides(map.GetDrawExtent(), {-2, 5, 6, -3});

    map.ClearDraw();
    EXPECT_TRUE(map.GetDrawExtent().IsEmpty());
    // A drawing without area gives no extent.
    map.AddLine(Line(4, 4, 4, 4));
    EXPECT_TRUE(map.GetDrawExtent().IsEmpty());
}

TEST(MapControlExTest, LayerIndexAndTypeFollowTheCollection)
{
    QTemporaryDir dir;
    CMap1Ex map;
    const CMoMapLayer points = PointLayer(dir.path(), "points", {{1, 1}});
    const CMoImageLayer image = MakeImageLayer(dir.path(), "plan", 0, 0);
    map.GetLayers().Add(points.GetDispatch());
    map.GetLayers().Add(image.GetDispatch());
    // The layer added last gets index 0 and the earlier one moves down, so the indexes run against
    // the order of the Add calls.
    EXPECT_EQ(map.GetLayerIndex(image.GetDispatch()), 0);
    EXPECT_EQ(map.GetLayerIndex(points.GetDispatch()), 1);
    // A layer that was never added and a null pointer both give -1, not the index of some other
    // layer.
    EXPECT_EQ(map.GetLayerIndex(PointLayer(dir.path(), "other", {}).GetDispatch()), -1);
    EXPECT_EQ(map.GetLayerIndex(nullptr), -1);
    // An image layer gives 1 and a vector layer 0; an index past either end gives -1, so 0 must
    // not be read as "no layer".
    EXPECT_EQ(GetLayerType(map.GetLayers(), 0), 1);
    EXPECT_EQ(GetLayerType(map.GetLayers(), 1), 0);
    EXPECT_EQ(GetLayerType(map.GetLayers(), 2), -1);
    EXPECT_EQ(GetLayerType(map.GetLayers(), -1), -1);
}

// A drawing tool under any name, counting how often its shape in progress was drawn.
int g_trackingDraws = 0;
// The handle the last draw was given. Both records are globals because the tool is made through
// CreateTool and the test never holds a pointer to it.
HDC g_trackingDC = nullptr;

// The name is a template argument, so each name makes a class of its own, with its own static
// ToolName and CreateTool. A tool is selected by its type, so one class with a name set at run
// time would not do.
template <ToolNameLiteral Name>
class NamedDrawTool : public CMoToolDraw {
public:
    CString GetToolName() override { return ToolName(); }
    // Records the call and paints nothing, so the handle it gets need not be a real device
    // context.
    void DrawTracking(HDC hDC) override
    {
        ++g_trackingDraws;
        g_trackingDC = hDC;
    }
    static CString ToolName() { return CString(Name.chars); }
    static CMoToolEx* CreateTool() { return new NamedDrawTool; }
};

template <ToolNameLiteral Name>
void SelectNamed(CMoToolManager& manager)
{
    // The null pointer passes on just the type of the tool; no tool object is behind it.
    manager.SelectTool(static_cast<NamedDrawTool<Name>*>(nullptr), TRUE);
}

// Every tool here derives from CMoToolDraw, the zooming ones too, so a classification by class
// would call them all drawing tools. Just the name can tell them apart.
TEST(MapControlExTest, CurrentToolIsClassifiedByItsExactNameAndOnlyDrawingToolsDrawTheirShape)
{
    CMap1Ex map;
    CMoToolManager& manager = *map.GetToolManager();
    // With no tool selected yet, none of the three questions may answer yes.
    EXPECT_FALSE(map.IsViewTool() || map.IsDrawTool() || map.IsTextTool());
    struct Row {
        void (*select)(CMoToolManager&);
        BOOL view, draw, text;
    };
    // The text tool is a drawing tool as well, so two columns are TRUE for it. The last three rows
    // guard the exact match: a known name with a character added, an unrelated name, and a known
    // name in lower case.
    const Row rows[] = {
        {&SelectNamed<"ToolZoomIn">, TRUE, FALSE, FALSE},        {&SelectNamed<"ToolZoomOut">, TRUE, FALSE, FALSE},
        {&SelectNamed<"ToolZoomPan">, TRUE, FALSE, FALSE},       {&SelectNamed<"ToolCenterAt">, TRUE, FALSE, FALSE},
        {&SelectNamed<"ToolDrawLine">, FALSE, TRUE, FALSE},      {&SelectNamed<"ToolDrawText">, FALSE, TRUE, TRUE},
        {&SelectNamed<"ToolDrawRect">, FALSE, TRUE, FALSE},      {&SelectNamed<"ToolDrawEllipse">, FALSE, TRUE, FALSE},
        {&SelectNamed<"ToolDrawPolygon">, FALSE, TRUE, FALSE},   {&SelectNamed<"ToolStarDistance">, FALSE, TRUE, FALSE},
        {&SelectNamed<"ToolDrawPolygon2">, FALSE, FALSE, FALSE}, {&SelectNamed<"ToolSelect">, FALSE, FALSE, FALSE},
        {&SelectNamed<"tooldrawline">, FALSE, FALSE, FALSE},
    };
    // Any non-null value that can be recognised later will do. The map holds no shapes and
    // DrawTracking just stores the handle, so nothing paints on it.
    auto* const dc = reinterpret_cast<HDC>(&map);
    for (const Row& row : rows) {
        row.select(manager);
        SCOPED_TRACE(static_cast<const char*>(manager.GetCurToolName()));
        EXPECT_EQ(map.IsViewTool(), row.view);
        EXPECT_EQ(map.IsDrawTool(), row.draw);
        EXPECT_EQ(map.IsTextTool(), row.text);
        // Reset for each row, or a tool that must not draw would show the count and handle of the
        // row before.
        g_trackingDraws = 0;
        g_trackingDC = nullptr;
        map.AfterTrackingLayerDraw(dc);
        EXPECT_EQ(g_trackingDraws, row.draw ? 1 : 0);
        EXPECT_EQ(g_trackingDC, row.draw ? dc : nullptr);
    }
}

TEST(MapControlExTest, StoredDrawingsAreDrawnOnTheTrackingLayer)
{
    // Hands the device context of the tracking layer event back to the map. The stored shapes get
    // into the picture through this call.
    class Sink : public IMapEvents {
    public:
        explicit Sink(CMap1Ex& map) : m_map(map) {}
        void OnAfterTrackingLayerDraw(CDC* pDC) override { m_map.AfterTrackingLayerDraw(pDC->GetSafeHdc()); }

    private:
        CMap1Ex& m_map;
    };
    QTemporaryDir dir;
    CMap1Ex map;
    Sink sink(map);
    map.SetEventSink(&sink);
    OpenMapWindow(map);
    // Must come before AddLine: loading replaces the shapes of each kind the drawings file has,
    // and would drop the line if such a file exists.
    map.LoadDraw();
    map.AddLine(Line(0, 5, 10, 5));  // pixel row 50 from x 50 to 150
    const QString picture = dir.path() + "/map.bmp";
    ASSERT_TRUE(map.ExportMap(moExportBMP, picture.toUtf8().constData(), 1.0));
    const QImage image(picture, "BMP");
    ASSERT_FALSE(image.isNull());
    int darkest = 255;
    // Two rows of slack on either side of row 50, since width and smoothing of the pen decide
    // which rows get dark. The darkest one counts.
    for (int row = 48; row <= 52; ++row)
        darkest = std::min(darkest, qGray(image.pixel(100, row)));
    EXPECT_LT(darkest, 160);
    // Twenty rows above the line, in the same column, the picture must stay light; otherwise an
    // all-dark picture would pass the check before.
    EXPECT_GT(qGray(image.pixel(100, 30)), 192);
    // The sink is declared after the map and so is destroyed before it; the map must not keep a
    // pointer to it.
    map.SetEventSink(nullptr);
}

TEST(MapControlExTest, ConversionsBetweenPixelsAndMapCoordinates)
{
    CMap1Ex map;
    OpenMapWindow(map);
    const POINT pixel{30, 40};
    CMoPoint point = CMoPoint::Make(0, 0);
    // At ten pixels per unit, x is -5 + 30 / 10 = -2 and y is 10 - 40 / 10 = 6, as pixel rows
    // count downwards from the top of the extent.
    map.PixelToMapPoint(&pixel, point);
    EXPECT_DOUBLE_EQ(point.GetX(), -2.0);
    EXPECT_DOUBLE_EQ(point.GetY(), 6.0);

    const RECT pixels{50, 20, 150, 80};
    CMoRectangle rect = CMoRectangle::Make(0, 0, 1, 1);
    map.ClientRectToMapRect(&pixels, rect);
    ExpectSides(rect, {0, 8, 10, 2});

    // Pixels are truncated toward zero, also left of and above the window.
    RECT back{};
    // Left and top both come to -2.5, where rounding down would give -3. Right is 99.6 and bottom
    // 59.6, where rounding to the nearest would give 100 and 60.
    map.MapRectToClientRect(CMoRectangle::Make(-5.25, 10.25, 4.96, 4.04), &back);
    EXPECT_EQ(back.left, -2);
    EXPECT_EQ(back.top, -2);
    EXPECT_EQ(back.right, 99);
    EXPECT_EQ(back.bottom, 59);

    // Pixels of points far off the window are held at the bound, where a plain conversion
    // overflowed; no number gives 0.
    CMoRectangle far = CMoRectangle::Make(0, 0, 1, 1);
    far.SetLeft(-1e300);
    // A very large y lies far above the window, so the top ends at the negative bound although the
    // coordinate is positive.
    far.SetTop(1e12);
    far.SetRight(1e300);
    far.SetBottom(std::numeric_limits<double>::quiet_NaN());
    map.MapRectToClientRect(far, &back);
    EXPECT_EQ(back.left, -CMap1Ex::kMaxClientPixel);
    EXPECT_EQ(back.top, -CMap1Ex::kMaxClientPixel);
    EXPECT_EQ(back.right, CMap1Ex::kMaxClientPixel);
    EXPECT_EQ(back.bottom, 0);
}

// Stands in for the window that owns the cursor and keeps what the last WM_SETCURSOR brought,
// along with the number of calls.
class CursorOwner : public CWnd {
public:
    HWND receivedHandle = nullptr;
    UINT receivedHit = 0;
    UINT receivedMessage = 0;
    int calls = 0;

protected:
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
    {
        ++calls;
        receivedHandle = pWnd ? pWnd->GetSafeHwnd() : nullptr;
        receivedHit = nHitTest;
        receivedMessage = message;
        // TRUE reports the cursor as set; the map has to return this answer to the sender, which
        // the test checks through handled.
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CursorOwner, CWnd)
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

TEST(MapControlExTest, CursorGoesToTheOwnerOnlyWhileDelegated)
{
    CursorOwner owner;
    ASSERT_TRUE(owner.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 1));
    // Not the map's parent, so the map's own default handling never reaches it.
    CMap1Ex map;
    ASSERT_TRUE(map.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 3101));
    // WM_SETCURSOR carries the hit test code in the low word and the mouse message in the high
    // word.
    const LPARAM hit = MAKELPARAM(static_cast<WORD>(HTCLIENT), static_cast<WORD>(WM_MOUSEMOVE));
    struct Case {
        bool owned;
        int delegation;
        bool delegated;
    };
    // Delegation needs an owner and the value 1 exactly; 2 counts as off, so the setting is not a
    // plain yes or no.
    const Case cases[] = {{true, 1, true}, {true, 0, false}, {false, 1, false}, {true, 2, false}};
    for (const Case& c : cases) {
        owner.calls = 0;
        // Both settings are made anew for each row, null owner included, so nothing carries over
        // from the row before.
        map.SetCursorOwner(c.owned ? &owner : nullptr);
        map.SetCursorDelegation(c.delegation);
        const LRESULT handled = map.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(map.GetSafeHwnd()), hit);
        if (c.delegated) {
            EXPECT_TRUE(handled);
            EXPECT_EQ(owner.calls, 1);
            // The message names the map's window, yet the owner is told of its own window, as if
            // the pointer were over the owner itself.
            EXPECT_EQ(owner.receivedHandle, owner.GetSafeHwnd());
            EXPECT_EQ(owner.receivedHit, HTCLIENT);
            EXPECT_EQ(owner.receivedMessage, WM_MOUSEMOVE);
        }
        else {
            EXPECT_EQ(owner.calls, 0) << c.owned << " " << c.delegation;
        }
    }
    map.DestroyWindow();
}

}  // namespace
