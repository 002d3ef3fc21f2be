#pragma once
// A list header whose items show several lines of text, optionally on a coloured
// background. Attach it to a list's header with SubclassWindow.

#include <map>

#include "afx/controls/list/CHeaderCtrl.h"

class CMultiLineHeaderCtrl : public CHeaderCtrl {
public:
    CMultiLineHeaderCtrl();
    ~CMultiLineHeaderCtrl() override;

    // Taken at the next layout of the list.
    void SetLineCount(int lines) { m_nLineCount = lines; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    afx_msg LRESULT OnLayout(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    int m_nLineCount = 0;
    int m_nTopOffset = 0;
    std::map<int, COLORREF> m_itemColors;
    UINT m_nFormat = 0;
};
