/*
 * Checks rectangle, point and size arithmetic on plain values, with no window involved. The first
 * three tests feed tables of input and expected results through a loop, while the last carries
 * rectangles through a chain of changes, so a changed step there shifts the expectations after it.
 * Right and bottom count as outside a rectangle, which decides both what overlaps and which points
 * are inside. Failure messages print through the stream operator, which takes a RECT and serves
 * CRect too.
 */
#include "afx/core/Point.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// Printed by gtest when an expectation fails.
inline std::ostream& operator<<(std::ostream& out, const RECT& r)
{
    return out << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}

namespace {

TEST(RectTest, NormalizeRectOrdersCorners)
{
    struct Case {
        CRect input;
        CRect expected;
    };
    const std::vector<Case> cases = {
        {{10, 20, 0, 5}, {0, 5, 10, 20}},
        {{0, 20, 10, 5}, {0, 5, 10, 20}},
        {{10, 5, 0, 20}, {0, 5, 10, 20}},
        {{0, 5, 10, 20}, {0, 5, 10, 20}},
    };
    // Each case is copied because NormalizeRect changes its rectangle in place and the table is
    // const.
    for (Case c : cases) {
        c.input.NormalizeRect();
        EXPECT_EQ(c.input, c.expected);
    }
    // Width is right minus left with its sign kept: 0 - 10 = -10. That makes the rectangle empty,
    // but not null, which takes four zeros.
    const CRect flipped(10, 20, 0, 5);
    EXPECT_EQ(flipped.Width(), -10);
    EXPECT_TRUE(flipped.IsRectEmpty());
    EXPECT_FALSE(flipped.IsRectNull());
}

TEST(RectTest, IntersectionAndUnion)
{
    struct Case {
        CRect a;
        CRect b;
        BOOL intersects;
        CRect intersection;
        CRect united;
    };
    const std::vector<Case> cases = {
        {{0, 0, 10, 10}, {5, 5, 20, 20}, TRUE, {5, 5, 10, 10}, {0, 0, 20, 20}},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, TRUE, {2, 3, 4, 5}, {0, 0, 10, 10}},
        // Sharing only an edge is no overlap: right and bottom lie outside.
        {{0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, {}, {0, 0, 20, 10}},
        {{0, 0, 10, 10}, {30, 30, 40, 40}, FALSE, {}, {0, 0, 40, 40}},
        // An empty rectangle neither intersects nor widens the union.
        {{0, 0, 10, 10}, {50, 50, 50, 60}, FALSE, {}, {0, 0, 10, 10}},
        {{5, 5, 5, 5}, {50, 50, 40, 60}, FALSE, {}, {}},
    };
    for (const Case& c : cases) {
        // Starting from nonzero values shows that a failed intersection clears the target instead
        // of leaving it alone.
        CRect intersection(1, 2, 3, 4);
        EXPECT_EQ(intersection.IntersectRect(&c.a, &c.b), c.intersects) << c.a << " " << c.b;
        EXPECT_EQ(intersection, c.intersection) << c.a << " " << c.b;
        CRect united;
        // The return value follows the result: FALSE only in the last row, where both inputs are
        // empty.
        EXPECT_EQ(united.UnionRect(c.a, c.b), !c.united.IsRectEmpty());
        EXPECT_EQ(united, c.united) << c.a << " " << c.b;
    }
}

TEST(RectTest, PtInRectIncludesLeftTopAndExcludesRightBottom)
{
    const CRect rect(0, 0, 10, 20);
    struct Case {
        CPoint pt;
        bool inside;
    };
    const std::vector<Case> cases = {
        {{0, 0}, true}, {{9, 19}, true}, {{10, 5}, false}, {{5, 20}, false}, {{-1, 5}, false}, {{5, -1}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rect.PtInRect(c.pt) != FALSE, c.inside) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(PtInRect(rect, c.pt) != FALSE, c.inside);
    }
}

TEST(RectTest, ResizingMovingAndPointArithmetic)
{
    CRect rect(10, 20, 30, 60);
    EXPECT_EQ(rect.CenterPoint(), CPoint(20, 40));
    EXPECT_EQ(rect.Size(), CSize(20, 40));
    rect.InflateRect(1, 2);
    EXPECT_EQ(rect, CRect(9, 18, 31, 62));
    // Four amounts apply to left, top, right and bottom in turn: 9+1, 18+2, 31-3, 62-4.
    rect.DeflateRect(1, 2, 3, 4);
    EXPECT_EQ(rect, CRect(10, 20, 28, 58));
    rect.InflateRect(CSize(2, 2));
    // The inflation gave (8,18,30,60); this moves only left and top back in.
    rect.DeflateRect(CRect(2, 2, 0, 0));
    EXPECT_EQ(rect, CRect(10, 20, 30, 60));
    rect += CPoint(5, -5);
    EXPECT_EQ(rect.TopLeft(), CPoint(15, 15));
    rect -= CSize(5, -5);
    EXPECT_EQ(rect.BottomRight(), CPoint(30, 60));

    RECT raw{0, 0, 4, 4};
    OffsetRect(&raw, 1, 1);
    // The offset gave (1,1,5,5); widening by 1 on x alone gives (0,1,6,5).
    InflateRect(&raw, 1, 0);
    EXPECT_EQ(CRect(raw), CRect(0, 1, 6, 5));
    CRect copy;
    copy.CopyRect(&raw);
    EXPECT_TRUE(copy.EqualRect(&raw));
    SetRect(copy, 1, 2, 3, 4);  // a CRect passes where a rectangle pointer is expected
    EXPECT_EQ(copy, CRect(1, 2, 3, 4));
    copy.SetRectEmpty();
    EXPECT_TRUE(copy.IsRectNull());

    const CPoint a(3, 4);
    const CPoint b(1, 1);
    EXPECT_EQ(a - b, CSize(2, 3));
    EXPECT_EQ(a + CSize(1, 1), CPoint(4, 5));
    EXPECT_EQ(-a, CPoint(-3, -4));
    EXPECT_EQ(CRect(b, a), CRect(1, 1, 3, 4));
    EXPECT_EQ(CRect(b, CSize(2, 3)), CRect(1, 1, 3, 4));
}

}  // namespace
