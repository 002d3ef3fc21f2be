// Gathered lines drawn in bulk against the same lines drawn one by one by the after-draw
// callback: each line with DrawShape, then its label with DrawText at the line's middle.
#include <gtest/gtest.h>

#include "TestLayers.h"
#include "molib/control/CMap1.h"
#include "molib/control/IMapEvents.h"
#include "molib/geometry/CMoLine.h"
#include "molib/geometry/PathData.h"
#include "molib/render/LabelledLines.h"
#include "molib/symbols/CMoFont.h"
#include "molib/symbols/CMoTextSymbol.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace moLib;

namespace {

struct Line {
    double x1, y1, x2, y2;
    std::string label;
};

// Lines over the map and beyond its sides, many ending at a few shared points (as lines to cells
// do), labelled with a few texts or none; one with an end far off and one with an infinite end.
std::vector<Line> ManyLines(int count)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> x(-7.0, 17.0), y(-1.0, 11.0);
    std::uniform_int_distribution<int> pick(0, 5);
    const char* const labels[] = {"", "-82.5", "-79", "测试 7", "-101.25", ""};
    std::vector<Line> lines;
    for (int i = 0; i < count; ++i) {
        const bool toShared = i % 3 != 0;
        lines.push_back({x(random), y(random), toShared ? 2.0 + pick(random) : x(random),
                         toShared ? 5.0 + pick(random) * 0.5 : y(random), labels[pick(random)]});
    }
    lines.push_back({1, 1, 1e9, 3, "-90"});
    lines.push_back({1, 1, std::numeric_limits<double>::infinity(), 3, "-91"});
    return lines;
}

// The after-draw callback: the lines one by one, or gathered and drawn in bulk.
class LinesOwner : public IMapEvents {
public:
    explicit LinesOwner(CMap1& map) : m_map(map)
    {
        EXPECT_TRUE(m_text.CreateDispatch("MapObjects2.TextSymbol"));
        CMoFont font;
        font.SetName("Arial");
        font.SetSize(9);
        font.SetWeight(700);
        m_text.SetFont(font.GetFontDispatch());
        m_text.SetHorizontalAlignment(moAlignLeft);
        m_text.SetVerticalAlignment(moAlignTop);
    }
    void OnAfterTrackingLayerDraw(CDC*) override
    {
        const LPDISPATCH text = labelled ? m_text.GetDispatch() : nullptr;
        if (bulk) {
            m_map.DrawLabelledLines(gathered, symbol.GetDispatch(), text);
            return;
        }
        for (const Line& line : lines) {
            m_map.DrawShape(CMoShape(CMoLine::Make(PathData({line.x1, line.y1, line.x2, line.y2}, {0}))),
                            symbol.GetDispatch());
            if (text)
                m_map.DrawText(line.label.c_str(),
                               CMoShape(CMoPoint::Make((line.x1 + line.x2) * 0.5, (line.y1 + line.y2) * 0.5)), text);
        }
    }
    void Take(const std::vector<Line>& taken)
    {
        lines = taken;
        gathered.Clear();
        for (const Line& line : lines)
            gathered.Add(line.x1, line.y1, line.x2, line.y2, line.label);
    }

    CMoTextSymbol& Text() { return m_text; }

    std::vector<Line> lines;
    LabelledLines gathered;
    CMoSymbol symbol;
    bool labelled = true;
    bool bulk = false;

private:
    CMap1& m_map;
    CMoTextSymbol m_text;
};

// The largest difference of a colour channel between the pictures, and how many pixels differ.
struct Difference {
    int largest = 0;
    int pixels = 0;
};

Difference Compare(const QImage& a, const QImage& b)
{
    Difference difference;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            const int largest = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            difference.largest = std::max(difference.largest, largest);
            difference.pixels += largest > 0 ? 1 : 0;
        }
    }
    return difference;
}

class LabelledLinesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 480 x 360 pixels, the extent 0..10 x 0..10 shown whole: 36 pixels a map unit.
        ASSERT_TRUE(map.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 480, 360), nullptr, 3101));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(map.GetWidget()));
        map.SetExtent(CMoRectangle::Make(0, 0, 10, 10));
        map.SetEventSink(&owner);
    }
    // The overlay drawn onto a picture of the map, as the benchmarks and exports draw it, its
    // painter moved by that many pixels; an antialiased painter draws the labels so too.
    QImage OnPicture(bool bulk, QPoint moved = QPoint(0, 0), bool antialiased = false)
    {
        owner.bulk = bulk;
        QImage picture(480, 360, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
        painter.translate(moved);
        map.DrawOverlay(painter);
        return picture;
    }
    // The window as it shows itself, or a part of it (a window inside another is painted so).
    QImage OnWindow(bool bulk, QRect part = QRect())
    {
        owner.bulk = bulk;
        map.GetTrackingLayer().Refresh(TRUE);
        return map.GetWidget()->grab(part.isNull() ? QRect(QPoint(0, 0), QSize(-1, -1)) : part).toImage();
    }

    CMap1 map;
    LinesOwner owner{map};
};

TEST_F(LabelledLinesTest, DrawTheLinesAndLabelsDrawnOneByOne)
{
    struct Case {
        const char* what;
        int lines;
        short width;
        bool labelled;
        bool antialiased = false;
    };
    const std::vector<Case> cases = {
        {"a few wide lines", 12, 2, true},
        {"many wide lines, drawn in bands", 6000, 2, true},
        {"many thin lines, drawn in bands", 6000, 1, true},
        {"many lines without labels", 6000, 1, false},
        {"many wide lines without labels, each band holding its own rows", 6000, 2, false},
        {"many lines and labels on an antialiased picture", 6000, 1, true, true},
        {"many lines wider than bands allow, drawn whole", 3000, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        owner.Take(ManyLines(c.lines));
        owner.symbol = MakeSymbol(moLineSymbol, moSolidLine, c.width > 1 ? 0xFF0000 : 0x000000, c.width);
        owner.labelled = c.labelled;
        const QImage expected = OnPicture(false, QPoint(0, 0), c.antialiased);
        EXPECT_TRUE(OnPicture(true, QPoint(0, 0), c.antialiased) == expected);
        // A window's painter, or a moved one, cannot be split: the lines go over it from a layer
        // drawn in bands, which composes each shade to within a step of rounding.
        const auto near = [](const QImage& drawn, const QImage& shown) {
            ASSERT_EQ(drawn.size(), shown.size());
            const Difference difference = Compare(drawn, shown);
            EXPECT_LE(difference.largest, 2);
            EXPECT_LT(difference.pixels, shown.width() * shown.height() / 100);
        };
        {
            SCOPED_TRACE("the window");
            near(OnWindow(true), OnWindow(false));
        }
        {
            SCOPED_TRACE("a part of the window");
            near(OnWindow(true, QRect(37, 21, 400, 300)), OnWindow(false, QRect(37, 21, 400, 300)));
        }
        SCOPED_TRACE("a moved painter");
        near(OnPicture(true, QPoint(-23, 17)), OnPicture(false, QPoint(-23, 17)));
    }
}

// A window paints its lines again from the picture it kept of them while they would be drawn
// alike; changed, or drawn another way, they are drawn afresh.
TEST_F(LabelledLinesTest, AWindowPaintedAgainShowsTheLinesAsTheyAreNow)
{
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"nothing", [] {}},
        {"the extent", [this] { map.SetExtent(CMoRectangle::Make(1, 1, 9, 8)); }},
        {"the symbol's colour", [this] { owner.symbol.SetColor(0x00FF00); }},
        {"the symbol's width", [this] { owner.symbol.SetSize(1); }},
        {"the labels' font",
         [this] {
             CMoFont font;
             font.SetName("Arial");
             font.SetSize(12);
             owner.Text().SetFont(font.GetFontDispatch());
         }},
        {"the labels' colour", [this] { owner.Text().SetColor(0x0000FF); }},
        {"the labels hidden", [this] { owner.labelled = false; }},
        {"a line added", [this] { owner.gathered.Add(0, 0, 10, 10, "-60"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        map.SetExtent(CMoRectangle::Make(0, 0, 10, 10));
        owner.Take(ManyLines(3000));
        owner.symbol = MakeSymbol(moLineSymbol, moSolidLine, 0xFF0000, 2);
        owner.labelled = true;
        (void)OnWindow(true);
        c.change();
        const QImage again = OnWindow(true);
        // The same lines gathered anew, with nothing kept of their drawing.
        std::vector<Line> now = owner.lines;
        if (owner.gathered.Lines().size() > now.size())
            now.push_back({0, 0, 10, 10, "-60"});
        owner.Take(now);
        EXPECT_TRUE(again == OnWindow(true));
    }
}

// Lines gathered in parts (as threads gather them) and joined hold what adding them all in order
// holds: each line with its own text, each text once.
TEST(LabelledLinesAppendTest, JoinsPartsAsIfAddedInOrder)
{
    const std::vector<std::vector<Line>> parts = {
        {{0, 0, 1, 1, "-80"}, {1, 1, 2, 2, ""}},
        {},
        {{2, 2, 3, 3, "-91"}, {3, 3, 4, 4, "-80"}, {4, 4, 5, 5, "测试"}},
        {{5, 5, 6, 6, "测试"}, {6, 6, 7, 7, ""}, {7, 7, 8, 8, "-91"}},
    };
    LabelledLines whole;
    LabelledLines joined;
    for (const std::vector<Line>& part : parts) {
        LabelledLines gathered;
        for (const Line& line : part) {
            whole.Add(line.x1, line.y1, line.x2, line.y2, line.label);
            gathered.Add(line.x1, line.y1, line.x2, line.y2, line.label);
        }
        joined.Append(gathered);
    }
    const auto texts = [](const LabelledLines& lines) {
        std::vector<std::string> drawn;
        for (const LabelledLines::Line& line : lines.Lines())
            drawn.push_back(std::to_string(line.x1) + " " + std::to_string(line.y2) + " " +
                            (line.label == LabelledLines::kNoLabel ? "none" : lines.Labels().at(line.label)));
        return drawn;
    };
    EXPECT_EQ(texts(joined), texts(whole));
    EXPECT_EQ(joined.Labels(), whole.Labels());
}

}  // namespace
