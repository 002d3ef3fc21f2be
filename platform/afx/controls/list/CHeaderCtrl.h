#pragma once
// The header of a report list (CListCtrl::GetHeaderCtrl). A subclass attached with
// SubclassWindow can answer HDM_LAYOUT (the header's height; the list's rows start below
// it) and draw the items that carry HDF_OWNERDRAW in DrawItem. Holds no state of its own.
// The HDM_* messages work through SendMessage as well as through the member functions.

#include "afx/controls/list/HeaderDefs.h"
#include "afx/window/CWnd.h"

class ListHeaderView;

class CHeaderCtrl : public CWnd {
    DECLARE_DYNAMIC(CHeaderCtrl)
public:
    CHeaderCtrl();
    ~CHeaderCtrl() override;

    int GetItemCount() const;
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const;
    BOOL GetItem(int nPos, HDITEM* pHeaderItem) const;
    BOOL SetItem(int nPos, HDITEM* pHeaderItem);
    BOOL Layout(HDLAYOUT* pHeaderLayout);

    // Draws an owner-drawn item; the base draws nothing.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A subclass may lay the header out differently: the list asks again.
    void PreSubclassWindow() override;
    ListHeaderView* Header() const;

    DECLARE_MESSAGE_MAP()
};
