/*
 * Turns font descriptions into font handles held by CFont objects. The creating methods reduce
 * their arguments to a LOGFONT and end in CFont::CreateFontIndirect, which makes the handle with
 * the global function and hands it to Adopt. Adopt deletes the font held before, so one CFont can
 * be created again and again. Only the description is stored here; no Qt font is built.
 */
#include "afx/gdi/CFont.h"

#include <cmath>
#include <cstring>

#include "afx/gdi/CDC.h"
#include "afx/gdi/GdiConstants.h"
#include "afx/gdi/GdiObjectData.h"

IMPLEMENT_DYNAMIC(CFont, CGdiObject)

int MulDiv(int nNumber, int nNumerator, int nDenominator)
{
    if (nDenominator == 0)
        return -1;
    // Multiplying as double avoids int overflow in the product. Halves round away from zero: 5 * 1
    // / 2 gives 3.
    return static_cast<int>(std::lround(static_cast<double>(nNumber) * nNumerator / nDenominator));
}

HFONT CreateFontIndirect(const LOGFONT* lpLogFont)
{
    if (!lpLogFont)
        return nullptr;
    auto* data = new GdiObjectTag(GdiKind::Font);
    data->font = *lpLogFont;
    // Ends the face name even if the caller filled the whole array, so later reads as a string
    // stop inside it.
    data->font.lfFaceName[LF_FACESIZE - 1] = '\0';
    return data;
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont)
{
    HFONT font = ::CreateFontIndirect(lpLogFont);
    return font ? Adopt(font) : FALSE;
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename)
{
    LOGFONT font;
    font.lfHeight = nHeight;
    font.lfWidth = nWidth;
    font.lfEscapement = nEscapement;
    font.lfOrientation = nOrientation;
    font.lfWeight = nWeight;
    font.lfItalic = bItalic;
    font.lfUnderline = bUnderline;
    font.lfStrikeOut = cStrikeOut;
    font.lfCharSet = nCharSet;
    font.lfOutPrecision = nOutPrecision;
    font.lfClipPrecision = nClipPrecision;
    font.lfQuality = nQuality;
    font.lfPitchAndFamily = nPitchAndFamily;
    if (lpszFacename)
        std::strncpy(font.lfFaceName, lpszFacename, LF_FACESIZE - 1);
    return CreateFontIndirect(&font);
}

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC)
{
    LOGFONT font;
    font.lfHeight = nPointSize;
    font.lfCharSet = DEFAULT_CHARSET;
    if (lpszFaceName)
        std::strncpy(font.lfFaceName, lpszFaceName, LF_FACESIZE - 1);
    return CreatePointFontIndirect(&font, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC)
{
    if (!lpLogFont)
        return FALSE;
    // lfHeight holds tenths of a point; it becomes a character height in device pixels.
    LOGFONT font = *lpLogFont;
    const int dpiY = pDC && pDC->GetSafeHdc() ? pDC->GetDeviceCaps(LOGPIXELSY) : kScreenDpi;
    // 720 is 72 points per inch times ten. At 96 dpi, 120 tenths (12 points) give 120 * 96 / 720 =
    // 16, stored as -16 because a negative height means character height.
    font.lfHeight = -std::abs(MulDiv(static_cast<int>(lpLogFont->lfHeight), dpiY, 720));
    return CreateFontIndirect(&font);
}

int CFont::GetLogFont(LOGFONT* pLogFont) const
{
    return GetObject(static_cast<int>(sizeof(LOGFONT)), pLogFont);
}

CFont* CFont::FromHandle(HFONT hFont)
{
    // A handle of another kind is passed on as null, which yields null. The downcast therefore
    // never sees a pen or brush wrapper.
    return static_cast<CFont*>(CGdiObject::FromHandle(hFont && hFont->kind == GdiKind::Font ? hFont : nullptr));
}
