/*
 * Runs a text box that is an edit window while edited and painted text otherwise. The tracker's
 * rectangle is the master position, and the window is moved to follow it. Setting a rectangle
 * derives the line height from its height and the line count, the font is remade when the line
 * height changes, and the text width is measured with that font. Code that changes the number of
 * lines must therefore store the new count before it sets the rectangle.
 */
#include "mapctl/CTrackedControl.h"

#include "afx/gdi/CClientDC.h"
#include "afx/gdi/CDC.h"

#include <algorithm>

namespace {
constexpr UINT kTrackerStyle = CRectTracker::hatchedBorder | CRectTracker::resizeOutside;
constexpr int kHandleSize = 5;
constexpr int kWidthMargin = 3;
}  // namespace

BEGIN_MESSAGE_MAP(CTrackedControl, CEdit)
ON_CONTROL_REFLECT(EN_CHANGE, &CTrackedControl::OnTextChanged)
END_MESSAGE_MAP()

CTrackedControl::CTrackedControl()
{
    m_tracker.m_nStyle = kTrackerStyle;
    m_tracker.m_nHandleSize = kHandleSize;
}

CTrackedControl::~CTrackedControl()
{
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CTrackedControl::CreateByIndex(int classIndex, const char* text, CWnd* parent, DWORD style, const RECT* rect,
                                    UINT id)
{
    if (classIndex != 3)
        return FALSE;
    if (rect && !CRect(rect).IsRectEmpty()) {
        m_tracker.m_rect = *rect;
        m_nLineHeight = m_tracker.m_rect.Height() / m_nLineCount;
    }
    m_pParent = parent;
    if (!Create(style | WS_CHILD | WS_VISIBLE, m_tracker.m_rect, parent, id))
        return FALSE;
    SetWindowText(text);
    return TRUE;
}

void CTrackedControl::SetText(CString text)
{
    CString withReturns;
    for (int i = 0; i < text.GetLength(); ++i) {
        // A line feed gets a carriage return only when none precedes it: "a\nb" becomes "a\r\nb",
        // while "a\r\nb" stays as it is.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            withReturns += '\r';
        withReturns += text[i];
    }
    SetWindowText(withReturns);
    m_nLineCount = std::max(1, TextLines());
}

CString CTrackedControl::GetText() const
{
    CString text;
    GetWindowText(text);
    return text;
}

int CTrackedControl::TextLines() const
{
    const CString text = GetText();
    int lines = 1;
    for (int i = 0; i < text.GetLength(); ++i)
        lines += text[i] == '\n' ? 1 : 0;
    return lines;
}

void CTrackedControl::SetRect(const RECT* rect)
{
    m_tracker.m_rect = *rect;
    if (m_tracker.m_rect.Height() != 0 && m_nLineCount != 0)
        m_nLineHeight = m_tracker.m_rect.Height() / m_nLineCount;
    if (GetSafeHwnd())
        MoveWindow(&m_tracker.m_rect, TRUE);
}

void CTrackedControl::MoveTo(int left, int top, int right, int bottom)
{
    const RECT rect{left, top, right, bottom};
    SetRect(&rect);
}

CFont& CTrackedControl::Font()
{
    // The font is cached by line height. The old one is deleted first because the same wrapper
    // takes the new handle, and the edit window is told so that typed and painted text match.
    if (m_nFontHeight != m_nLineHeight || !m_font.GetSafeHandle()) {
        m_font.DeleteObject();
        m_font.CreateFont(m_nLineHeight, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
        m_nFontHeight = m_nLineHeight;
        if (GetSafeHwnd())
            SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetSafeHandle()), TRUE);
    }
    return m_font;
}

int CTrackedControl::MeasureTextWidth()
{
    CString text = GetText();
    if (text.IsEmpty())
        text = "a";
    CClientDC dc(m_pParent ? m_pParent : this);
    CFont* old = dc.SelectObject(&Font());
    CRect measured(0, 0, 0, 0);
    // DT_CALCRECT measures without painting. Line breaks count because no single-line flag is
    // given, so the width is that of the widest line.
    dc.DrawText(text, -1, &measured, DT_CALCRECT);
    dc.SelectObject(old);
    return measured.Width();
}

BOOL CTrackedControl::FitWidth()
{
    const int width = MeasureTextWidth() + kWidthMargin;
    if (m_tracker.m_rect.Width() == width)
        return FALSE;
    m_tracker.m_rect.right = m_tracker.m_rect.left + width;
    return TRUE;
}

void CTrackedControl::TrackResize(CWnd* owner, CPoint point)
{
    // The handle is read before tracking, because the drag changes the rectangle that HitTest
    // works on.
    const int hit = m_tracker.HitTest(point);
    const CRect before = m_tracker.m_rect;
    m_tracker.Track(owner, point);
    if (hit >= CRectTracker::hitTopLeft && hit <= CRectTracker::hitBottomLeft) {
        // Rounding down keeps the height an exact multiple of the line height: 50 pixels over 3
        // lines gives 16 per line and a box 48 high. The minimum of 1 covers a box dragged flat.
        m_nLineHeight = std::max(1, m_tracker.m_rect.Height() / m_nLineCount);
        m_tracker.m_rect.bottom = m_tracker.m_rect.top + m_nLineHeight * m_nLineCount;
        FitWidth();
    }
    else if (hit == CRectTracker::hitTop || hit == CRectTracker::hitBottom) {
        m_tracker.m_rect = before;
    }
    else if (hit == CRectTracker::hitLeft || hit == CRectTracker::hitRight) {
        m_tracker.m_rect =
            CRect(before.left, before.top, before.left + MeasureTextWidth() + kWidthMargin, before.bottom);
    }
    m_bMoved = TRUE;
    if (GetSafeHwnd())
        MoveWindow(&m_tracker.m_rect, TRUE);
}

void CTrackedControl::OnTextChanged()
{
    if (!m_bEditing || !m_pParent)
        return;
    const int lines = TextLines();
    const int width = MeasureTextWidth() + kWidthMargin;
    const CRect& rect = m_tracker.m_rect;
    if (width == rect.Width() && lines == m_nLineCount)
        return;
    const RECT grown{rect.left, rect.top, rect.left + width, rect.top + m_nLineHeight * lines};
    // The count goes first because SetRect divides by it: at line height 16 a second line makes
    // the height 32, and 32 / 2 keeps 16, while the old count of 1 would double the text size.
    m_nLineCount = lines;
    SetRect(&grown);
    m_pParent->Invalidate(TRUE);
    m_bMoved = TRUE;
}

void CTrackedControl::Draw(CDC* pDC)
{
    m_bMoved = FALSE;
    // Editing ends with the selection, so the flag is cleared here before it decides whether the
    // window is shown.
    if (m_bSelected)
        m_tracker.Draw(pDC);
    else
        m_bEditing = FALSE;
    if (GetSafeHwnd())
        ShowWindow(m_bEditing ? SW_SHOWNORMAL : SW_HIDE);
    if (!pDC || m_bEditing)
        return;
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    CFont* oldFont = pDC->SelectObject(&Font());
    CRect rect = m_tracker.m_rect;
    pDC->DrawText(GetText(), -1, &rect, DT_END_ELLIPSIS);
    pDC->SelectObject(oldFont);
    pDC->SetBkMode(oldMode);
}
