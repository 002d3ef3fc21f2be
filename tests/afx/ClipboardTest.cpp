// The clipboard in the classic calling sequence, on Qt's in-process clipboard.
#include <gtest/gtest.h>

#include <cstring>

#include "afx/gdi/CBitmap.h"
#include "afx/gdi/CDC.h"
#include "afx/transfer/Clipboard.h"

namespace {

TEST(ClipboardTest, BitmapRoundTrip)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 3, 2));
    CBitmap* previous = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 3, 2, RGB(255, 255, 255));
    // The marked pixel is in the bottom right corner of a 3 by 2 picture, so a copy that is
    // mirrored or turned upside down would show it elsewhere.
    dc.SetPixel(2, 1, RGB(10, 200, 30));
    // The bitmap leaves the device context before its handle is given away, so the context no
    // longer uses something the clipboard owns.
    dc.SelectObject(previous);

    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr));  // already open
    ASSERT_TRUE(EmptyClipboard());
    // The clipboard takes a detached bitmap and frees it itself.
    ASSERT_NE(SetClipboardData(CF_BITMAP, bitmap.Detach()), nullptr);
    ASSERT_TRUE(CloseClipboard());

    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    // Only a bitmap was put in; the clipboard offers the DIB form on its own.
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(GetClipboardData(CF_BITMAP), nullptr);  // closed

    ASSERT_TRUE(OpenClipboard(nullptr));
    auto handle = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    ASSERT_NE(handle, nullptr);
    // Wraps the handle without taking it over: it still belongs to the clipboard, so the test does
    // not delete it.
    CBitmap* pasted = CBitmap::FromHandle(handle);
    BITMAP info;
    pasted->GetBitmap(&info);
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);
    CDC reader;
    reader.CreateCompatibleDC(nullptr);
    CBitmap* old = reader.SelectObject(pasted);
    EXPECT_EQ(reader.GetPixel(2, 1), RGB(10, 200, 30));
    EXPECT_EQ(reader.GetPixel(0, 0), RGB(255, 255, 255));
    reader.SelectObject(old);

    // The same picture as a packed DIB.
    auto dib = static_cast<HGLOBAL>(GetClipboardData(CF_DIB));
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(GetClipboardData(CF_DIB), dib);  // the clipboard's handle, not a new copy per call
    EXPECT_EQ(GetClipboardData(CF_BITMAP), handle);
    // A packed DIB starts with a BITMAPINFOHEADER of 40 bytes, whose width field follows the
    // 4-byte size field, hence the offset of 4 below.
    ASSERT_GE(GlobalSize(dib), 40u);
    std::int32_t width = 0;
    std::memcpy(&width, static_cast<const char*>(GlobalLock(dib)) + 4, 4);
    GlobalUnlock(dib);
    EXPECT_EQ(width, 3);
    CloseClipboard();
}

TEST(ClipboardTest, TextAndPrivateFormatsTravelTogether)
{
    const UINT format = RegisterClipboardFormat("Geopane Layer");
    EXPECT_GE(format, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat("Geopane Layer"), format);
    EXPECT_NE(RegisterClipboardFormat("Other"), format);

    // Copies the bytes into movable global memory, the form SetClipboardData expects. The
    // clipboard owns the block once it accepts it, so the test does not free it.
    auto block = [](const char* bytes, std::size_t size) {
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
        std::memcpy(GlobalLock(memory), bytes, size);
        GlobalUnlock(memory);
        return memory;
    };
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // Six bytes of text and the terminator, which the reader below needs to find the end.
    SetClipboardData(CF_TEXT, block("小区\0", 7));
    SetClipboardData(format, block("\x01\x00\x02", 3));
    CloseClipboard();

    ASSERT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    ASSERT_TRUE(IsClipboardFormatAvailable(format));
    // EmptyClipboard dropped whatever was there before, such as another test's bitmap.
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
    ASSERT_TRUE(OpenClipboard(nullptr));
    auto text = static_cast<HGLOBAL>(GetClipboardData(CF_TEXT));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(text)), "小区");
    auto data = static_cast<HGLOBAL>(GetClipboardData(format));
    // The data contains a zero byte, so its length has to come from the block and not from a
    // string function.
    ASSERT_EQ(GlobalSize(data), 3u);
    EXPECT_EQ(std::memcmp(GlobalLock(data), "\x01\x00\x02", 3), 0);
    CloseClipboard();
}

}  // namespace
