// CDC drawing checked pixel by pixel on small memory bitmaps and on windows.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <string>
#include <vector>

#include "afx/gdi/CBitmap.h"
#include "afx/gdi/CBrush.h"
#include "afx/gdi/CClientDC.h"
#include "afx/gdi/CDC.h"
#include "afx/gdi/CFont.h"
#include "afx/gdi/CPaintDC.h"
#include "afx/gdi/CPen.h"
#include "afx/gdi/LogFontQt.h"
#include "afx/window/CWnd.h"

namespace {

// COLORREF holds red in its low byte, and GetPixel returns the same layout, so these constants
// compare directly with a pixel read back.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A memory DC on a white bitmap of the given size.
struct Canvas {
    // The order matters: the bitmap takes its format from the DC, so the DC must exist first, and
    // the fill paints on whatever bitmap is selected. FillSolidRect also sets the background
    // colour, so a canvas starts out with a white one.
    Canvas(int width, int height)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, width, height);
        previous = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, width, height, kWhite);
    }
    // Runs before the members are destroyed, so the bitmap is out of the DC by the time its own
    // destructor runs. Members go in reverse order of declaration, the bitmap before the DC.
    ~Canvas() { dc.SelectObject(previous); }

    // One character per pixel: '#' black, 'r' red, 'b' blue, '.' white, '?' anything else.
    std::vector<std::string> Picture(int width, int height) const
    {
        std::vector<std::string> rows;
        for (int y = 0; y < height; ++y) {
            std::string row;
            for (int x = 0; x < width; ++x) {
                const COLORREF c = dc.GetPixel(x, y);
                // The colours must match exactly. A blended pixel, such as the edge of an
                // antialiased line, shows as '?' and makes the comparison with the expected rows
                // fail.
                row += c == kBlack ? '#' : c == kRed ? 'r' : c == kBlue ? 'b' : c == kWhite ? '.' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }

    // Bounding box of the pixels that are not white.
    QRect Ink(int width, int height) const
    {
        // Starts as a null rectangle, which a union ignores, so an all-white area returns a null
        // box. Ink at (1, 1) and (3, 2) gives QRect(1, 1, 3, 2).
        QRect box;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (dc.GetPixel(x, y) != kWhite)
                    box |= QRect(x, y, 1, 1);
        return box;
    }

    CDC dc;
    CBitmap bitmap;
    CBitmap* previous = nullptr;
};

using Rows = std::vector<std::string>;

TEST(DrawingTest, ShapesCoverGdiPixels)
{
    Canvas canvas(8, 6);
    CPen pen(PS_SOLID, 1, kBlack);
    CBrush brush(kRed);
    canvas.dc.SelectObject(&pen);
    canvas.dc.SelectObject(&brush);
    // Right and bottom are exclusive: the outline runs through columns 1 to 5 and rows 1 to 4,
    // which leaves columns 2 to 4 of rows 2 and 3 to the brush.
    canvas.dc.Rectangle(1, 1, 6, 5);
    canvas.dc.MoveTo(0, 5);
    canvas.dc.LineTo(4, 5);  // the end point stays unpainted
    EXPECT_EQ(canvas.Picture(8, 6), (Rows{
                                        "........",
                                        ".#####..",
                                        ".#rrr#..",
                                        ".#rrr#..",
                                        ".#####..",
                                        "####....",
                                    }));

    // A polyline leaves out its last point only.
    Canvas path(5, 5);
    // The first segment paints x 0 to 2 of row 0, the second (3, 0) to (3, 2), the third (3, 3)
    // and (2, 3). Each corner is painted as the start of the next segment, so just (1, 3) stays
    // white.
    const POINT corners[] = {{0, 0}, {3, 0}, {3, 3}, {1, 3}};
    path.dc.Polyline(corners, 4);
    EXPECT_EQ(path.Picture(5, 5), (Rows{"####.", "...#.", "...#.", "..##.", "....."}));
    // Lines running back or up leave out their end too.
    Canvas back(5, 5);
    // Leftwards this paints x 4 down to 1. The upward line then paints y 4 to 2, and the diagonal
    // (4, 4), (3, 3) and (2, 2).
    back.dc.MoveTo(4, 0);
    back.dc.LineTo(0, 0);
    back.dc.MoveTo(0, 4);
    back.dc.LineTo(0, 1);
    back.dc.MoveTo(4, 4);
    back.dc.LineTo(1, 1);
    EXPECT_EQ(back.Picture(5, 5), (Rows{".####", ".....", "#.#..", "#..#.", "#...#"}));

    // Without a pen the interior alone is filled, one pixel short right and below.
    Canvas bare(6, 4);
    bare.dc.SelectStockObject(NULL_PEN);
    bare.dc.SelectObject(&brush);
    // With a pen these coordinates would cover columns 1 to 4 and rows 1 to 3. The null pen leaves
    // columns 1 to 3 and rows 1 and 2.
    bare.dc.Rectangle(1, 1, 5, 4);
    EXPECT_EQ(bare.Picture(6, 4), (Rows{"......", ".rrr..", ".rrr..", "......"}));

    Canvas areas(6, 4);
    CBrush blue(kBlue);
    areas.dc.FillSolidRect(0, 0, 2, 2, kRed);
    EXPECT_EQ(areas.dc.GetBkColor(), kRed);  // as the classic implementation leaves it
    // The frame is one pixel wide and drawn with the brush passed in, not with the selected pen.
    // Its inside, columns 3 and 4 of rows 1 and 2, is left as it was.
    areas.dc.FrameRect(CRect(2, 0, 6, 4), &blue);
    EXPECT_EQ(areas.Picture(6, 4), (Rows{"rrbbbb", "rrb..b", "..b..b", "..bbbb"}));
}

TEST(DrawingTest, SelectObjectReturnsPreviousAndRestores)
{
    Canvas canvas(4, 2);
    CPen red(PS_SOLID, 1, kRed);
    // The return value is the wrapper of the pen that was selected before. On a DC nobody has
    // touched that is the stock black pen, recognised by its handle because the wrapper's address
    // is not known beforehand.
    CPen* stock = canvas.dc.SelectObject(&red);
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(stock->m_hObject, GetStockObject(BLACK_PEN));
    // The very object passed in earlier comes back, not another wrapper around the same handle.
    // Code that keeps the returned pointer to restore it later depends on this.
    EXPECT_EQ(canvas.dc.SelectObject(stock), &red);

    // A saved level brings pen and colours back; a pen deleted while saved stays usable.
    const int level = canvas.dc.SaveDC();
    {
        // This pen is destroyed at the closing brace while still selected, yet the line drawn
        // after the block has to come out blue.
        CPen blue(PS_SOLID, 1, kBlue);
        canvas.dc.SelectObject(&blue);
        canvas.dc.SetTextColor(kBlue);
    }
    canvas.dc.MoveTo(0, 0);
    // The end point is excluded, so ending at x 4, one past the bitmap, is what paints all four
    // columns.
    canvas.dc.LineTo(4, 0);
    ASSERT_TRUE(canvas.dc.RestoreDC(level));
    EXPECT_EQ(canvas.dc.GetTextColor(), kBlack);
    canvas.dc.MoveTo(0, 1);
    canvas.dc.LineTo(4, 1);
    EXPECT_EQ(canvas.Picture(4, 2), (Rows{"bbbb", "####"}));

    // The handle of a DC gives back a DC on the same surface, as do the handle calls.
    EXPECT_EQ(CDC::FromHandle(canvas.dc.GetSafeHdc()), &canvas.dc);
    // RestoreDC has put the black pen back, so that is the handle returned. The handle call and
    // the CDC share one selection, which is why the next line finds the red pen through the
    // object.
    EXPECT_EQ(SelectObject(canvas.dc.GetSafeHdc(), red.m_hObject), GetStockObject(BLACK_PEN));
    EXPECT_EQ(canvas.dc.GetCurrentPen(), &red);
    SIZE size{0, 0};
    ASSERT_TRUE(GetTextExtentPoint32(canvas.dc.GetSafeHdc(), "test", 4, &size));
    EXPECT_EQ(CSize(size), canvas.dc.GetTextExtent("test"));
}

TEST(DrawingTest, TextBackgroundFollowsBkMode)
{
    Canvas canvas(60, 40);
    CFont font;
    // A negative height asks for 14 pixels of character height rather than cell height. The
    // resulting cell depends on the font, so the test measures the extent instead of fixing
    // numbers.
    font.CreateFont(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    canvas.dc.SelectObject(&font);
    canvas.dc.SetBkColor(kBlue);
    canvas.dc.SetTextColor(kBlack);
    const CSize extent = canvas.dc.GetTextExtent("Hg");
    ASSERT_GT(extent.cx, 0);

    canvas.dc.SetBkMode(OPAQUE);
    canvas.dc.TextOut(5, 3, "Hg");
    // In opaque mode the whole text cell is filled, so the ink is exactly the measured extent
    // placed at the output point, and no part of a glyph reaches beyond it.
    EXPECT_EQ(canvas.Ink(60, 40), QRect(5, 3, extent.cx, extent.cy));
    EXPECT_EQ(canvas.dc.GetPixel(5, 3), kBlue);

    Canvas clear(60, 40);
    clear.dc.SelectObject(&font);
    clear.dc.SetBkColor(kBlue);
    clear.dc.SetBkMode(TRANSPARENT);
    // The output point now names the bottom right corner of the cell, so the text occupies the
    // extent to the left of x 40 and above y 30.
    clear.dc.SetTextAlign(TA_RIGHT | TA_BOTTOM);
    clear.dc.TextOut(40, 30, "Hg");
    const QRect ink = clear.Ink(60, 40);
    // QRect::contains is false for a null rectangle, so this also fails when no text was drawn at
    // all.
    EXPECT_TRUE(QRect(40 - extent.cx, 30 - extent.cy, extent.cx, extent.cy).contains(ink)) << ink.x() << "," << ink.y();
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_NE(clear.dc.GetPixel(x, y), kBlue);

    // ExtTextOut fills its rectangle with the background colour whatever the mode.
    clear.dc.SetBkColor(kRed);
    const CRect box(0, 0, 4, 3);
    // With an empty string nothing but the rectangle is painted: columns 0 to 3 and rows 0 to 2.
    // The check that follows scans a 6 by 5 corner, which keeps the earlier text out of the box.
    clear.dc.ExtTextOut(0, 0, ETO_OPAQUE, &box, "", 0, nullptr);
    EXPECT_EQ(clear.Ink(6, 5), QRect(0, 0, 4, 3));
    EXPECT_EQ(clear.dc.GetPixel(3, 2), kRed);
}

TEST(DrawingTest, DrawTextMeasuresAndElides)
{
    Canvas canvas(120, 60);
    CFont font;
    // The size is in tenths of a point, so 90 means 9 points. The expected values below come from
    // this font's metrics and hold for whichever face is picked.
    font.CreatePointFont(90, "宋体");
    canvas.dc.SelectObject(&font);
    TEXTMETRIC metrics;
    ASSERT_TRUE(canvas.dc.GetTextMetrics(&metrics));
    const CSize one = canvas.dc.GetTextExtent("abc");

    // An empty rectangle is enough for DT_CALCRECT, which draws nothing: left and top stay at 10,
    // while right and bottom move to fit the text. The return value is the text height.
    CRect single(10, 10, 10, 10);
    EXPECT_EQ(canvas.dc.DrawText("abc", -1, &single, DT_CALCRECT | DT_SINGLELINE), metrics.tmHeight);
    EXPECT_EQ(single, CRect(10, 10, 10 + one.cx, 10 + metrics.tmHeight));

    // Without DT_SINGLELINE the line break counts. The width given, 200, shrinks to that of the
    // longer line, and the height grows to two lines.
    CRect lines(0, 0, 200, 0);
    canvas.dc.DrawText("abc\nabcdef", -1, &lines, DT_CALCRECT);
    EXPECT_EQ(lines.Height(), 2 * metrics.tmHeight);
    EXPECT_EQ(lines.Width(), canvas.dc.GetTextExtent("abcdef").cx);

    // The box is wide enough for one "abc" but not for two with a space between, so every word
    // gets a line of its own.
    CRect wrapped(0, 0, one.cx + 2, 0);
    canvas.dc.DrawText("abc abc abc", -1, &wrapped, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(wrapped.Height(), 3 * metrics.tmHeight);

    // "&&" shows one ampersand unless prefixes are off.
    CRect prefixed(0, 0, 0, 0);
    canvas.dc.DrawText("a&&b", -1, &prefixed, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(prefixed.Width(), canvas.dc.GetTextExtent("a&b").cx);

    // An elided line is some start of the text followed by "...", drawn within the box.
    const CString text = "abcdefghijklmnop";
    // The box fits seven letters without dots, so the dots have to take the place of some of them.
    const int width = canvas.dc.GetTextExtent("abcdefg").cx;
    CRect box(0, 0, width, 30);
    canvas.dc.DrawText(text, &box, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    int matched = -1;
    // Finds how many letters were kept by drawing each candidate on a fresh canvas and comparing
    // pictures. With 0 letters just the dots are drawn, and -1 remains if no candidate matches.
    for (int keep = 0; keep < text.GetLength() && matched < 0; ++keep) {
        Canvas expected(120, 60);
        expected.dc.SelectObject(&font);
        expected.dc.TextOut(0, 0, text.Left(keep) + "...");
        if (expected.Picture(120, 30) == canvas.Picture(120, 30))
            matched = keep;
    }
    ASSERT_GE(matched, 1);
    // Together these two checks say that the longest start that fits was kept: with its dots it
    // stays within the width, and one more letter would exceed it.
    EXPECT_LE(canvas.dc.GetTextExtent(text.Left(matched) + "...").cx, width);
    EXPECT_GT(canvas.dc.GetTextExtent(text.Left(matched + 1) + "...").cx, width);

    // Centred on both axes in a single line.
    Canvas centred(100, 40);
    centred.dc.SelectObject(&font);
    CRect area(0, 0, 100, 40);
    centred.dc.DrawText("abc", -1, &area, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    const QRect ink = centred.Ink(100, 40);
    // The box centre is x 50. The vertical tolerance is wider because the letters fill just part
    // of the text cell that is being centred.
    EXPECT_NEAR(ink.center().x(), 50, 2);
    EXPECT_NEAR(ink.center().y(), 20, metrics.tmHeight / 2);
}

TEST(DrawingTest, ChineseFacesMapToInstalledCjkFont)
{
    for (const char* face : {"宋体", "黑体", "楷体"}) {
        LOGFONT logFont;
        logFont.lfHeight = -16;
        std::strncpy(logFont.lfFaceName, face, LF_FACESIZE - 1);
        const QFont font = afx::ToQFont(logFont, kScreenDpi);
        // QFontInfo reports the font really used, whereas QFont::family() would repeat the name
        // asked for. The test therefore needs this family installed on the machine that runs it.
        EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("WenQuanYi Micro Hei")) << face;
        EXPECT_TRUE(QFontMetrics(font).inFont(QChar(0x5B8B))) << face;  // 宋
        EXPECT_EQ(font.pixelSize(), 16);
    }
    // Points convert at 96 dots per inch: 9 points are 12 pixels.
    CFont point;
    point.CreatePointFont(90, "Arial");
    LOGFONT stored;
    point.GetLogFont(&stored);
    // The height is stored as a negative number, the form that means character height and not cell
    // height.
    EXPECT_EQ(stored.lfHeight, -12);
}

TEST(DrawingTest, BlitsCopyStretchAndKeyOutColour)
{
    // Red at the top left and blue at the bottom right on white: the two diagonal marks would
    // reveal a flipped or shifted copy in the blits below.
    Canvas source(2, 2);
    source.dc.SetPixel(0, 0, kRed);
    source.dc.SetPixel(1, 1, kBlue);

    Canvas copy(4, 4);
    // Each source pixel becomes a block of 2 by 2 with hard edges. Smoothing while stretching
    // would produce mixed colours, which Picture shows as '?'.
    ASSERT_TRUE(copy.dc.StretchBlt(0, 0, 4, 4, &source.dc, 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(copy.Picture(4, 4), (Rows{"rr..", "rr..", "..bb", "..bb"}));

    Canvas keyed(3, 3);
    keyed.dc.FillSolidRect(0, 0, 3, 3, kBlack);
    // White is the key colour, so the two white source pixels leave the black below them alone,
    // while red lands on (1, 1) and blue on (2, 2).
    ASSERT_TRUE(keyed.dc.TransparentBlt(1, 1, 2, 2, &source.dc, 0, 0, 2, 2, kWhite));
    EXPECT_EQ(keyed.Picture(3, 3), (Rows{"###", "#r#", "##b"}));

    Canvas offset(3, 2);
    ASSERT_TRUE(offset.dc.BitBlt(1, 0, 2, 2, &source.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(offset.Picture(3, 2), (Rows{".r.", "..b"}));
}

TEST(DrawingTest, EdgesUseTheSystemColours)
{
    // An edge consists of two rings one pixel wide, each with one colour for its top and left
    // sides and another for its bottom and right sides. The four fields hold system colour
    // indices.
    struct Case {
        UINT edge;
        int outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
    };
    const Case cases[] = {
        {EDGE_RAISED, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW},
        {EDGE_SUNKEN, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
    };
    for (const Case& c : cases) {
        Canvas canvas(8, 8);
        CRect rect(0, 0, 8, 8);
        // BF_ADJUST shrinks the rectangle to what lies inside the edge: two pixels off each side
        // turn 0..8 into 2..6.
        ASSERT_TRUE(canvas.dc.DrawEdge(&rect, c.edge, BF_RECT | BF_ADJUST));
        EXPECT_EQ(rect, CRect(2, 2, 6, 6));
        // The probes sit at coordinate 3 along each side, away from the corners where two colours
        // meet. Row 0 and column 0 belong to the outer ring, row 1 and column 6 to the inner one.
        EXPECT_EQ(canvas.dc.GetPixel(3, 0), GetSysColor(c.outerTopLeft));
        EXPECT_EQ(canvas.dc.GetPixel(0, 3), GetSysColor(c.outerTopLeft));
        EXPECT_EQ(canvas.dc.GetPixel(3, 7), GetSysColor(c.outerBottomRight));
        EXPECT_EQ(canvas.dc.GetPixel(7, 3), GetSysColor(c.outerBottomRight));
        EXPECT_EQ(canvas.dc.GetPixel(3, 1), GetSysColor(c.innerTopLeft));
        EXPECT_EQ(canvas.dc.GetPixel(6, 3), GetSysColor(c.innerBottomRight));
        EXPECT_EQ(canvas.dc.GetPixel(3, 3), kWhite);  // no BF_MIDDLE
    }
    // A screen-compatible DC answers for the 96-dpi screen.
    Canvas canvas(1, 1);
    EXPECT_EQ(canvas.dc.GetDeviceCaps(LOGPIXELSY), 96);
    EXPECT_EQ(canvas.dc.GetDeviceCaps(BITSPIXEL), 32);
}

TEST(DrawingTest, XorPenDrawnTwiceLeavesNoTrace)
{
    Canvas canvas(5, 3);
    canvas.dc.FillSolidRect(0, 0, 5, 3, kRed);
    CPen white(PS_SOLID, 1, kWhite);
    canvas.dc.SelectObject(&white);
    // XOR with white inverts each channel, so red (255, 0, 0) turns into (0, 255, 255). A second
    // pass inverts it again and gives the red back.
    canvas.dc.SetROP2(R2_XORPEN);
    canvas.dc.MoveTo(0, 1);
    canvas.dc.LineTo(5, 1);
    EXPECT_EQ(canvas.dc.GetPixel(2, 1), RGB(0, 255, 255));
    canvas.dc.MoveTo(0, 1);
    canvas.dc.LineTo(5, 1);
    EXPECT_EQ(canvas.Picture(5, 3), (Rows{"rrrrr", "rrrrr", "rrrrr"}));
}

TEST(DrawingTest, PainterDcKeepsThePainterState)
{
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::green);
    {
        // The block ends the DC's life before the painter is examined, so the checks after it see
        // what the DC leaves behind when it is destroyed.
        std::unique_ptr<CDC> dc = CDC::FromPainter(&painter);
        // The origin moves logical (0, 0) to device (1, 1), so the fill below covers device pixels
        // 1 and 2 on both axes and misses (0, 0).
        dc->SetViewportOrg(1, 1);
        dc->FillSolidRect(0, 0, 2, 2, kRed);
        EXPECT_EQ(CDC::FromHandle(dc->GetSafeHdc()), dc.get());
        EXPECT_EQ(dc->GetPixel(0, 0), kRed);  // logical (0, 0) is device (1, 1)
    }
    EXPECT_EQ(painter.pen().color(), QColor(Qt::green));
    EXPECT_TRUE(painter.worldTransform().isIdentity());
    painter.end();
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
}

// Paints a red square in its top left corner and leaves the rest alone, so a test can tell the
// window's own painting from what a DC adds later.
class PaintedWnd : public CWnd {
public:
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        dc.FillSolidRect(0, 0, 10, 10, kRed);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PaintedWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(DrawingTest, WindowDcsPaintTheWindow)
{
    PaintedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "painted", WS_POPUP, RECT{0, 0, 30, 20}, nullptr, 0));
    // grab() renders the widget into a pixmap, so the paint handler runs although the window was
    // never shown.
    QImage picture = wnd.GetWidget()->grab().toImage();
    EXPECT_EQ(picture.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_NE(picture.pixelColor(20, 5), QColor(Qt::red));

    // A client DC's drawing shows over the window's own painting from then on and can be read back.
    {
        CClientDC dc(&wnd);
        dc.FillSolidRect(15, 0, 10, 10, kBlue);
        EXPECT_EQ(dc.GetPixel(20, 5), kBlue);
        // This DC did not draw the red square. Reading it here shows that a client DC starts from
        // what the window has painted.
        EXPECT_EQ(dc.GetPixel(5, 5), kRed);
    }
    picture = wnd.GetWidget()->grab().toImage();
    EXPECT_EQ(picture.pixelColor(20, 5), QColor(Qt::blue));
    EXPECT_EQ(picture.pixelColor(5, 5), QColor(Qt::red));

    // The classic GetDC/ReleaseDC pair, and a paint DC made outside a paint, which draws nothing.
    CDC* dc = GetDC(&wnd);
    ASSERT_NE(dc, nullptr);
    dc->FillSolidRect(25, 15, 5, 5, kBlack);
    EXPECT_EQ(ReleaseDC(&wnd, dc), 1);
    {
        CPaintDC outside(&wnd);
        // Outside a paint there is no painter, and drawing calls still report success, so callers
        // need not handle this case separately.
        EXPECT_EQ(outside.GetPainter(), nullptr);
        EXPECT_TRUE(outside.Rectangle(0, 0, 5, 5));
    }
    picture = wnd.GetWidget()->grab().toImage();
    EXPECT_EQ(picture.pixelColor(27, 17), QColor(Qt::black));
    EXPECT_NE(picture.pixelColor(20, 5), QColor(Qt::blue));  // replaced by the later drawing
    wnd.DestroyWindow();
}

}  // namespace
