#pragma once
// A combo box: drop-down (editable), drop-down list or simple (CBS_*), sorted with CBS_SORT.
// Keeps no data of its own (see CEdit.h): the items and their data live in the widget.
//
// FindString and SelectString look for an item that starts with the text, FindStringExact
// for one that equals it, all ignoring case and starting after nStartAfter (see
// ListItemSearch.h). Edit selections count bytes of the UTF-8 text.

#include "afx/controls/OwnerDraw.h"
#include "afx/window/CWnd.h"

class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    CComboBox() = default;

    using CWnd::Create;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int AddString(LPCTSTR lpszString);  // the new item's index; in sorted order with CBS_SORT
    int InsertString(int nIndex, LPCTSTR lpszString);  // -1: at the end
    int DeleteString(UINT nIndex);  // the items left, CB_ERR for a bad index
    void ResetContent();
    int GetCount() const;

    int GetCurSel() const;
    int SetCurSel(int nSelect);  // -1 clears the selection and answers CB_ERR

    void GetLBText(int nIndex, CString& rString) const;
    int GetLBText(int nIndex, LPTSTR lpszText) const;
    int GetLBTextLen(int nIndex) const;

    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemDataPtr(int nIndex, void* pData);
    void* GetItemDataPtr(int nIndex) const;

    int FindString(int nStartAfter, LPCTSTR lpszString) const;
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
    int SelectString(int nStartAfter, LPCTSTR lpszString);

    DWORD GetEditSel() const;  // MAKELONG(start, end); CB_ERR without an edit field
    BOOL SetEditSel(int nStartChar, int nEndChar);
    BOOL LimitText(int nMaxChars);

    void ShowDropDown(BOOL bShowIt = TRUE);
    BOOL GetDroppedState() const;
    int SetDroppedWidth(UINT nWidth);
    int GetDroppedWidth() const;

    // Owner drawing (CBS_OWNERDRAWFIXED, CBS_OWNERDRAWVARIABLE): draws the item of the record
    // (an item of the list, or the selection field with ODS_COMBOBOXEDIT) on its hDC. The
    // default draws nothing.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

protected:
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent) override;
};
