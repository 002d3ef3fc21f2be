#pragma once
// A device context: drawing on a surface through a QPainter with GDI semantics.
//
// Surfaces: a window while it paints (CPaintDC), a window outside painting (CClientDC,
// CWindowDC), a bitmap selected into a memory DC (CreateCompatibleDC), a printer page,
// or any QPainter the platform hands out (CDC::FromPainter, e.g. the map control's
// after-draw callback). Drawing is aliased and pixel-exact in the GDI sense: a rectangle
// covers [left, right) x [top, bottom), a line omits its last pixel.
//
// The HDC of a DC is its surface; CDC::FromHandle gives a CDC* drawing on that same
// surface, with the same selected objects and text state.

#include <memory>

#include "afx/core/CObject.h"
#include "afx/core/CString.h"
#include "afx/core/Point.h"
#include "afx/gdi/GdiConstants.h"
#include "afx/gdi/GdiTypes.h"
#include "afx/gdi/SysColors.h"

class CBitmap;
class CBrush;
class CFont;
class CGdiObject;
class CPalette;
class CPen;
class CWnd;
class QPainter;

class CDC : public CObject {
    DECLARE_DYNAMIC(CDC)
public:
    CDC();
    ~CDC() override;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }

    // The DC of a surface: the one that made it, else a wrapper kept with the surface.
    static CDC* FromHandle(HDC hDC);
    // Platform code: a DC drawing through an existing painter (not owned), alive for the
    // lifetime of the returned object.
    static std::unique_ptr<CDC> FromPainter(QPainter* painter);

    // Attach shares another DC's surface; Detach gives up this DC's surface (delete it
    // with ::DeleteDC when this DC made it).
    BOOL Attach(HDC hDC);
    HDC Detach();
    // A memory DC: a 1x1 bitmap until a CBitmap is selected into it.
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();
    BOOL IsPrinting() const;

    // Objects. Each returns the object selected before (null on failure).
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);
    CBitmap* SelectObject(CBitmap* pBitmap);
    CGdiObject* SelectObject(CGdiObject* pObject);
    CGdiObject* SelectStockObject(int nIndex);
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;
    // Palettes: the surfaces are true colour, so a selected palette changes no colour drawn and
    // realizing it maps no entry (0).
    CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
    UINT RealizePalette();

    // State stack: SaveDC returns the new level; RestoreDC(-1) pops one level.
    int SaveDC();
    BOOL RestoreDC(int nSavedDC);

    // Attributes.
    COLORREF SetTextColor(COLORREF crColor);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF crColor);
    COLORREF GetBkColor() const;
    int SetBkMode(int nBkMode);
    int GetBkMode() const;
    UINT SetTextAlign(UINT nFlags);
    UINT GetTextAlign() const;
    int SetROP2(int nDrawMode);
    int GetROP2() const;
    int SetStretchBltMode(int nStretchMode);
    int GetStretchBltMode() const;

    // Coordinates: MM_TEXT with movable window and viewport origins.
    int SetMapMode(int nMapMode);
    int GetMapMode() const;
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
    CPoint OffsetViewportOrg(int nWidth, int nHeight);
    CPoint GetViewportOrg() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
    CPoint GetWindowOrg() const;
    void DPtoLP(LPPOINT lpPoints, int nCount = 1) const;
    void DPtoLP(LPRECT lpRect) const;
    void LPtoDP(LPPOINT lpPoints, int nCount = 1) const;
    void LPtoDP(LPRECT lpRect) const;

    int GetDeviceCaps(int nIndex) const;

    // Lines and shapes with the selected pen (outline) and brush (interior).
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    CPoint GetCurrentPosition() const;
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    BOOL Polyline(const POINT* lpPoints, int nCount);
    BOOL Polygon(const POINT* lpPoints, int nCount);
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(LPCRECT lpRect);
    BOOL Ellipse(int x1, int y1, int x2, int y2);
    BOOL Ellipse(LPCRECT lpRect);
    BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
    BOOL RoundRect(LPCRECT lpRect, POINT point);

    // Areas.
    void FillRect(LPCRECT lpRect, CBrush* pBrush);
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    void FrameRect(LPCRECT lpRect, CBrush* pBrush);
    void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
    BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags);
    void DrawFocusRect(LPCRECT lpRect);
    BOOL DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState);
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(POINT point) const { return GetPixel(point.x, point.y); }
    COLORREF SetPixel(int x, int y, COLORREF crColor);
    COLORREF SetPixel(POINT point, COLORREF crColor) { return SetPixel(point.x, point.y, crColor); }

    // Text (UTF-8). nCount -1 means up to the terminating NUL.
    BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount);
    BOOL TextOut(int x, int y, const CString& str);
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount,
                    const int* lpDxWidths);
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, const int* lpDxWidths);
    // Returns the height of the text drawn (or measured with DT_CALCRECT, which widens or
    // heightens lpRect to the text and draws nothing).
    int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat);
    CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
    CSize GetTextExtent(const CString& str) const;
    CSize GetOutputTextExtent(const CString& str) const { return GetTextExtent(str); }
    BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const;
    int GetTextFace(int nCount, LPTSTR lpszFacename) const;

    // Blits from another DC's surface (SRCCOPY and the raster operations in GdiConstants.h).
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                    int nSrcHeight, DWORD dwRop);
    // Like StretchBlt with SRCCOPY, leaving the pixels of colour crTransparent out.
    BOOL TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                        int nSrcWidth, int nSrcHeight, UINT clrTransparent);
    // Fills a rectangle with the selected brush, combined by dwRop (PATCOPY, DSTINVERT, ...).
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop);

    // Platform code: the painter of this DC (null when it has no surface).
    QPainter* GetPainter() const;

protected:
    // Gives this DC a surface of its own.
    void Own(HDC hDC);

private:
    std::unique_ptr<DeviceContextTag> m_owned;
};

// Deletes a surface given up by CDC::Detach.
BOOL DeleteDC(HDC hDC);
// Handle forms of the calls code makes on an HDC it was handed.
HGDIOBJ SelectObject(HDC hDC, HGDIOBJ hObject);
BOOL GetTextExtentPoint32(HDC hDC, LPCTSTR lpString, int nCount, SIZE* lpSize);
// Window DCs in the classic form: the DC stays valid until ReleaseDC.
CDC* GetDC(CWnd* pWnd);
int ReleaseDC(CWnd* pWnd, CDC* pDC);
HDC GetDC(HWND hWnd);
int ReleaseDC(HWND hWnd, HDC hDC);
