/*
 * Shows a list of text lines as a small window that hides itself when it loses the focus.
 * SetTipLines just stores a copy of the lines; DrawTip then invalidates the window, and OnPaint
 * draws background, edge and text together.
 */
#include "view/CTipStatic.h"

#include "afx/gdi/CBrush.h"
#include "afx/gdi/CDC.h"
#include "afx/gdi/CFont.h"
#include "afx/gdi/CPaintDC.h"

namespace {
// A COLORREF is 0x00BBGGRR: red 0x4B, green 0xFF, blue 0xA5.
constexpr COLORREF kTipColour = 0xA5FF4B;
}  // namespace

IMPLEMENT_DYNAMIC(CTipStatic, CStatic)

BEGIN_MESSAGE_MAP(CTipStatic, CStatic)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CTipStatic::CTipStatic() = default;
CTipStatic::~CTipStatic() = default;

void CTipStatic::SetTipLines(std::vector<CString>& lines)
{
    m_vecLines = lines;
}

BOOL CTipStatic::OnEraseBkgnd(CDC*)
{
    // Claims the background as erased; OnPaint fills the whole client area, so erasing first would
    // only add flicker.
    return TRUE;
}

void CTipStatic::OnKillFocus(CWnd* pNewWnd)
{
    CStatic::OnKillFocus(pNewWnd);
    ShowWindow(SW_HIDE);
}

BOOL CTipStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CStatic::Create(lpszText, dwStyle, rect, pParentWnd, nID))
        return FALSE;
    // The tip lies under the resting cursor: the mouse goes through it to the map.
    ModifyStyleEx(0, WS_EX_TRANSPARENT);
    return TRUE;
}

void CTipStatic::DrawTip()
{
    if (GetSafeHwnd())
        Invalidate();
}

void CTipStatic::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.SetBkMode(TRANSPARENT);
    CBrush brush(kTipColour);
    dc.FillRect(&client, &brush);
    dc.DrawEdge(&client, EDGE_RAISED, BF_RECT);
    CFont font;
    font.CreateFont(m_nLineHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Courier New");
    CFont* oldFont = dc.SelectObject(&font);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    // With a line height of 14 the lines start at 2, 16, 30 and so on.
    int y = client.top + 2;
    for (const CString& line : m_vecLines) {
        dc.TextOut(client.left + 2, y, line);
        y += m_nLineHeight;
    }
    // The font must leave the DC before its CFont is destroyed.
    dc.SelectObject(oldFont);
}
