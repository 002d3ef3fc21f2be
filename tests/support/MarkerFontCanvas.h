#pragma once
// A memory DC on a small white bitmap with the marker font selected, as the legend draws its
// swatches: text in one colour on a transparent background.

#include <QImage>

#include <string>

#include "afx/gdi/CBitmap.h"
#include "afx/gdi/CDC.h"
#include "afx/gdi/CFont.h"
#include "afx/gdi/MarkerGlyphs.h"

class MarkerFontCanvas {
public:
    // fontHeight: the LOGFONT height (negative: pixels of the character).
    MarkerFontCanvas(int side, int fontHeight, COLORREF colour) : m_side(side)
    {
        dc.CreateCompatibleDC(nullptr);
        m_bitmap.CreateCompatibleBitmap(&dc, side, side);
        m_previousBitmap = dc.SelectObject(&m_bitmap);
        m_font.CreateFont(fontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FF_SWISS,
                          std::string(afx::kMarkerFontFace).c_str());
        m_previousFont = dc.SelectObject(&m_font);
        dc.SetTextColor(colour);
        dc.SetBkMode(TRANSPARENT);
    }
    ~MarkerFontCanvas()
    {
        dc.SelectObject(m_previousFont);
        dc.SelectObject(m_previousBitmap);
    }
    MarkerFontCanvas(const MarkerFontCanvas&) = delete;
    MarkerFontCanvas& operator=(const MarkerFontCanvas&) = delete;

    // Clears the bitmap to white and draws text in square, centred vertically.
    void Draw(const char* text, CRect square)
    {
        dc.FillSolidRect(0, 0, m_side, m_side, RGB(255, 255, 255));
        dc.DrawText(text, -1, &square, DT_VCENTER);
    }

    // The bitmap as the DC reads it back.
    [[nodiscard]] QImage Image() const
    {
        QImage image(m_side, m_side, QImage::Format_RGB32);
        for (int y = 0; y < m_side; ++y)
            for (int x = 0; x < m_side; ++x) {
                const COLORREF c = dc.GetPixel(x, y);
                image.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
            }
        return image;
    }

    CDC dc;

private:
    int m_side;
    CBitmap m_bitmap;
    CFont m_font;
    CBitmap* m_previousBitmap = nullptr;
    CFont* m_previousFont = nullptr;
};
