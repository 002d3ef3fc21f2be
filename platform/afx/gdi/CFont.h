#pragma once
// A font described by a LOGFONT. Heights are in logical units of the device the font is
// selected into: negative for the character height, positive for the cell height. Faces
// that Linux does not have are mapped to installed ones when the font is drawn.

#include "afx/gdi/CGdiObject.h"
#include "afx/gdi/LogFont.h"

class CDC;

class CFont : public CGdiObject {
    DECLARE_DYNAMIC(CFont)
public:
    BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                    BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                    BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename);
    // Size in tenths of a point, converted at the LOGPIXELSY of pDC (the screen without one).
    BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC = nullptr);
    BOOL CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC = nullptr);
    int GetLogFont(LOGFONT* pLogFont) const;
    static CFont* FromHandle(HFONT hFont);
    operator HFONT() const { return m_hObject; }
};

// Same as CFont::CreateFontIndirect for an unowned handle.
HFONT CreateFontIndirect(const LOGFONT* lpLogFont);
// The classic conversion of point sizes: nNumber * nNumerator / nDenominator, rounded.
int MulDiv(int nNumber, int nNumerator, int nDenominator);
