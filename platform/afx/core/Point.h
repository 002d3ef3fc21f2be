/*
 * Provides plain point, size and rectangle structures, free functions that work on rectangle
 * pointers, and classes that add constructors and operators. The classes derive from the plain
 * structures and add no fields, so an object can be passed wherever its base is expected. The free
 * functions accept null and answer FALSE, except that a null rectangle counts as empty. Many CRect
 * methods forward to the free function of the same name, so a change there reaches both forms.
 */
#pragma once
// Integer points, sizes and rectangles of the window layer (device or dialog units).
// Rectangles follow the Windows convention: right and bottom lie just outside.

#include "afx/core/Types.h"

#include <algorithm>
#include <utility>

// Has no default values: a local POINT declared without braces holds indeterminate coordinates,
// while CPoint starts at zero. SIZE and RECT behave the same way.
struct POINT {
    LONG x;
    LONG y;
};

struct SIZE {
    LONG cx;
    LONG cy;
};

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

constexpr bool operator==(const POINT& a, const POINT& b)
{
    return a.x == b.x && a.y == b.y;
}
constexpr bool operator==(const SIZE& a, const SIZE& b)
{
    return a.cx == b.cx && a.cy == b.cy;
}
// Two CRect objects bind here as RECT in preference to converting to pointers, so their fields are
// compared and not their addresses.
constexpr bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

using LPPOINT = POINT*;
using LPSIZE = SIZE*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

constexpr BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom)
{
    if (!rect)
        return FALSE;
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

constexpr BOOL SetRectEmpty(LPRECT rect)
{
    return SetRect(rect, 0, 0, 0, 0);
}

// Inverted rectangles count as empty too: with left 10 and right 5 the answer is TRUE, although
// the width is -5.
constexpr BOOL IsRectEmpty(LPCRECT rect)
{
    return !rect || rect->right <= rect->left || rect->bottom <= rect->top;
}

// For the rectangle 0, 0, 10, 10 the point 9, 9 is inside and 10, 9 is not, so adjoining
// rectangles never both claim a point on their shared edge.
constexpr BOOL PtInRect(LPCRECT rect, POINT pt)
{
    return rect && pt.x >= rect->left && pt.x < rect->right && pt.y >= rect->top && pt.y < rect->bottom;
}

constexpr BOOL OffsetRect(LPRECT rect, int dx, int dy)
{
    if (!rect)
        return FALSE;
    *rect = RECT{rect->left + dx, rect->top + dy, rect->right + dx, rect->bottom + dy};
    return TRUE;
}

// Each side moves, so the width changes by twice dx: 10, 10, 20, 20 inflated by 2, 3 becomes 8, 7,
// 22, 23. Negative amounts shrink the rectangle.
constexpr BOOL InflateRect(LPRECT rect, int dx, int dy)
{
    if (!rect)
        return FALSE;
    *rect = RECT{rect->left - dx, rect->top - dy, rect->right + dx, rect->bottom + dy};
    return TRUE;
}

// The common part of a and b; an all-zero rectangle (and FALSE) when they do not overlap.
constexpr BOOL IntersectRect(LPRECT dst, LPCRECT a, LPCRECT b)
{
    if (!dst || !a || !b)
        return FALSE;
    // Worked out in full before dst is written, so dst may be a or b itself. The rectangles 0, 0,
    // 10, 10 and 5, 5, 20, 20 give 5, 5, 10, 10.
    const RECT common{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                      std::min(a->bottom, b->bottom)};
    // Rectangles that only touch end here: 0, 0, 10, 10 and 10, 0, 20, 10 share the edge at 10,
    // which leaves a width of 0.
    if (IsRectEmpty(&common)) {
        SetRectEmpty(dst);
        return FALSE;
    }
    *dst = common;
    return TRUE;
}

// The smallest rectangle holding a and b; empty inputs are ignored.
constexpr BOOL UnionRect(LPRECT dst, LPCRECT a, LPCRECT b)
{
    if (!dst || !a || !b)
        return FALSE;
    const bool aEmpty = IsRectEmpty(a);
    const bool bEmpty = IsRectEmpty(b);
    if (aEmpty && bEmpty) {
        SetRectEmpty(dst);
        return FALSE;
    }
    // An empty rectangle still has coordinates. Without this case, joining 0, 0, 0, 0 with 50, 50,
    // 60, 60 would stretch the result to the origin.
    if (aEmpty || bEmpty) {
        *dst = aEmpty ? *b : *a;
        return TRUE;
    }
    *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom)};
    return TRUE;
}

class CSize : public SIZE {
public:
    constexpr CSize() : SIZE{0, 0} {}
    constexpr CSize(int width, int height) : SIZE{width, height} {}
    constexpr CSize(SIZE size) : SIZE(size) {}

    constexpr CSize& operator+=(SIZE other)
    {
        cx += other.cx;
        cy += other.cy;
        return *this;
    }
    constexpr CSize& operator-=(SIZE other)
    {
        cx -= other.cx;
        cy -= other.cy;
        return *this;
    }
    // The operators work on a copy and reuse the compound assignment, so the left operand stays as
    // it was.
    constexpr CSize operator+(SIZE other) const { return CSize(*this) += other; }
    constexpr CSize operator-(SIZE other) const { return CSize(*this) -= other; }
    constexpr CSize operator-() const { return CSize(-cx, -cy); }
};

class CPoint : public POINT {
public:
    constexpr CPoint() : POINT{0, 0} {}
    constexpr CPoint(int x, int y) : POINT{x, y} {}
    constexpr CPoint(POINT pt) : POINT(pt) {}
    // Explicit, so that a size does not silently turn into a position where a CPoint is expected.
    constexpr explicit CPoint(SIZE size) : POINT{size.cx, size.cy} {}

    constexpr void SetPoint(int newX, int newY)
    {
        x = newX;
        y = newY;
    }
    constexpr void Offset(int dx, int dy)
    {
        x += dx;
        y += dy;
    }
    constexpr void Offset(POINT pt) { Offset(pt.x, pt.y); }
    constexpr void Offset(SIZE size) { Offset(size.cx, size.cy); }

    constexpr CPoint& operator+=(SIZE size)
    {
        Offset(size);
        return *this;
    }
    constexpr CPoint& operator-=(SIZE size)
    {
        Offset(-size.cx, -size.cy);
        return *this;
    }
    constexpr CPoint& operator+=(POINT pt)
    {
        Offset(pt);
        return *this;
    }
    constexpr CPoint& operator-=(POINT pt)
    {
        Offset(-pt.x, -pt.y);
        return *this;
    }
    constexpr CPoint operator+(SIZE size) const { return CPoint(*this) += size; }
    // Taking away a size leaves a point, whereas the POINT overload below gives a size: 10, 4
    // minus 3, 1 is the size 7, 3.
    constexpr CPoint operator-(SIZE size) const { return CPoint(*this) -= size; }
    constexpr CPoint operator+(POINT pt) const { return CPoint(*this) += pt; }
    // The distance between two points is a size.
    constexpr CSize operator-(POINT pt) const { return CSize(x - pt.x, y - pt.y); }
    constexpr CPoint operator-() const { return CPoint(-x, -y); }
};

class CRect : public RECT {
public:
    constexpr CRect() : RECT{0, 0, 0, 0} {}
    constexpr CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    constexpr CRect(const RECT& rect) : RECT(rect) {}
    // A null pointer gives the all-zero rectangle; CopyRect relies on this.
    constexpr CRect(LPCRECT rect) : RECT(rect ? *rect : RECT{0, 0, 0, 0}) {}
    constexpr CRect(POINT topLeft, SIZE size) : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
    constexpr CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    // Window calls take a rectangle pointer; a CRect passes for one as it did before.
    constexpr operator LPRECT() { return this; }
    // Both conversions yield the object's own address, so a CRect used as a condition is true even
    // when the rectangle is empty.
    constexpr operator LPCRECT() const { return this; }

    // Negative while left exceeds right; call NormalizeRect first if the corners may be swapped.
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return CSize(Width(), Height()); }
    // Corners are copies: assign through SetRect or the fields.
    constexpr CPoint TopLeft() const { return CPoint(left, top); }
    constexpr CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division rounds toward zero: sides at 0 and 5 give 2, and sides at -5 and 0 give -2.
    constexpr CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    // The leading :: is needed here and in the other forwarding methods, because the bare name
    // would find the member instead of the free function.
    constexpr BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    // Stricter than IsRectEmpty: 5, 5, 5, 5 is empty but not null.
    constexpr BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    constexpr BOOL PtInRect(POINT pt) const { return ::PtInRect(this, pt); }
    constexpr BOOL EqualRect(LPCRECT other) const { return other && *this == *other; }

    // Each axis is put in order on its own: 10, 0, 2, 5 becomes 2, 0, 10, 5.
    constexpr void NormalizeRect()
    {
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
    }

    constexpr void SetRect(int l, int t, int r, int b) { ::SetRect(this, l, t, r, b); }
    constexpr void SetRect(POINT topLeft, POINT bottomRight)
    {
        SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    }
    constexpr void SetRectEmpty() { ::SetRectEmpty(this); }
    constexpr void CopyRect(LPCRECT source) { *this = CRect(source); }

    // The object may also be one of the inputs, since the free function writes its result last.
    constexpr BOOL IntersectRect(LPCRECT a, LPCRECT b) { return ::IntersectRect(this, a, b); }
    constexpr BOOL UnionRect(LPCRECT a, LPCRECT b) { return ::UnionRect(this, a, b); }

    constexpr void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
    constexpr void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
    // The fields of sides are read as four margins, not as a position; the pointer must not be
    // null.
    constexpr void InflateRect(LPCRECT sides) { InflateRect(sides->left, sides->top, sides->right, sides->bottom); }
    // Positive values push each side outward: 10, 10, 20, 20 with 1, 2, 3, 4 becomes 9, 8, 23, 24.
    constexpr void InflateRect(int l, int t, int r, int b)
    {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    // Deflating by more than half the size inverts the rectangle: 0, 0, 4, 4 by 3, 3 becomes 3, 3,
    // 1, 1, which IsRectEmpty reports as empty.
    constexpr void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    constexpr void DeflateRect(SIZE size) { InflateRect(-size.cx, -size.cy); }
    constexpr void DeflateRect(LPCRECT sides) { InflateRect(-sides->left, -sides->top, -sides->right, -sides->bottom); }
    constexpr void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }

    constexpr void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
    constexpr void OffsetRect(POINT pt) { OffsetRect(pt.x, pt.y); }
    constexpr void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }

    constexpr CRect& operator+=(POINT pt)
    {
        OffsetRect(pt);
        return *this;
    }
    constexpr CRect& operator+=(SIZE size)
    {
        OffsetRect(size);
        return *this;
    }
    constexpr CRect& operator-=(POINT pt)
    {
        OffsetRect(-pt.x, -pt.y);
        return *this;
    }
    constexpr CRect& operator-=(SIZE size)
    {
        OffsetRect(-size.cx, -size.cy);
        return *this;
    }
};
