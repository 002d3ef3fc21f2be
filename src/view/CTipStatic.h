#pragma once
// The map's hover tip: a static window that paints its lines itself on a light green field, in
// its paint handler, and lets the mouse through to the map under it.

#include "afx/controls/CStatic.h"
#include "afx/core/CString.h"

#include <vector>

class CTipStatic : public CStatic {
    DECLARE_DYNAMIC(CTipStatic)
public:
    CTipStatic();
    ~CTipStatic() override;

    BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF) override;
    void SetTipLines(std::vector<CString>& lines);
    // Asks for a repaint with the current lines.
    void DrawTip();
    const std::vector<CString>& GetTipLines() const { return m_vecLines; }
    int GetLineHeight() const { return m_nLineHeight; }

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

private:
    // Pixels per line; also the font height.
    int m_nLineHeight = 14;
    std::vector<CString> m_vecLines;
};
