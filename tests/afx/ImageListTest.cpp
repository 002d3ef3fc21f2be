// Image lists: strips cut into images, mask colours, icons, drawing onto a DC.
#include <gtest/gtest.h>

#include <QImage>

#include "afx/gdi/CBitmap.h"
#include "afx/gdi/CDC.h"
#include "afx/gdi/CImageList.h"
#include "afx/resources/IconHandles.h"
#include "afx/resources/LoadImage.h"
#include "afx/window/Accelerators.h"

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

TEST(ImageListTest, StripIsCutAndMaskColourDrawsTransparent)
{
    // Three 2x2 images side by side: red, green, blue, each with a magenta top-left pixel.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap strip;
    strip.CreateCompatibleBitmap(&dc, 6, 2);
    CBitmap* previous = dc.SelectObject(&strip);
    const COLORREF colours[3] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    for (int i = 0; i < 3; ++i) {
        dc.FillSolidRect(i * 2, 0, 2, 2, colours[i]);
        dc.SetPixel(i * 2, 0, kMagenta);
    }
    dc.SelectObject(previous);

    CImageList images;
    ASSERT_TRUE(images.Create(2, 2, ILC_COLOR32 | ILC_MASK, 0, 1));
    EXPECT_EQ(images.Add(&strip, kMagenta), 0);
    EXPECT_EQ(images.GetImageCount(), 3);

    CBitmap canvas;
    canvas.CreateCompatibleBitmap(&dc, 2, 2);
    dc.SelectObject(&canvas);
    dc.FillSolidRect(0, 0, 2, 2, kWhite);
    ASSERT_TRUE(images.Draw(&dc, 1, CPoint(0, 0), ILD_TRANSPARENT));
    EXPECT_EQ(dc.GetPixel(0, 0), kWhite);  // masked
    EXPECT_EQ(dc.GetPixel(1, 1), colours[1]);

    // Without ILD_TRANSPARENT the list's background colour shows under the mask.
    images.SetBkColor(RGB(0, 0, 0));
    images.Draw(&dc, 2, CPoint(0, 0), ILD_NORMAL);
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(1, 0), colours[2]);
    dc.SelectObject(previous);

    EXPECT_TRUE(images.Remove(0));
    EXPECT_EQ(images.GetImageCount(), 2);
    EXPECT_FALSE(images.Draw(&dc, 5, CPoint(0, 0), ILD_NORMAL));
}

TEST(ImageListTest, ResourceBitmapsAndIcons)
{
    // The example toolbar strip is 64x16: four 16x16 images.
    CImageList strip;
    ASSERT_TRUE(strip.Create(9103, 16, 1, CLR_NONE));
    EXPECT_EQ(strip.GetImageCount(), 4);
    EXPECT_FALSE(CImageList().Create(1, 16, 1, CLR_NONE));  // no such bitmap

    CImageList marks;
    ASSERT_TRUE(marks.Create(24, 24, ILC_COLOR32 | ILC_MASK, 0, 1));
    HICON icon = LoadIcon(nullptr, MAKEINTRESOURCE(9230));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(9230)), icon);  // shared
    EXPECT_EQ(marks.Add(icon), 0);
    EXPECT_EQ(marks.GetImage(0).size(), QSize(24, 24));
    EXPECT_EQ(marks.Add(static_cast<HICON>(nullptr)), -1);

    // A loaded bitmap belongs to the caller.
    CBitmap loaded;
    ASSERT_TRUE(loaded.Attach(static_cast<HBITMAP>(
        LoadImage(nullptr, MAKEINTRESOURCE(9103), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS | LR_CREATEDIBSECTION))));
    BITMAP info;
    loaded.GetBitmap(&info);
    EXPECT_EQ(info.bmWidth, 64);
    EXPECT_EQ(info.bmHeight, 16);
    EXPECT_EQ(LoadImage(nullptr, MAKEINTRESOURCE(1), IMAGE_BITMAP, 0, 0, 0), nullptr);
}

}  // namespace
