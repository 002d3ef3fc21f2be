#pragma once
// A list box: single selection, or several with LBS_MULTIPLESEL/LBS_EXTENDEDSEL; sorted
// with LBS_SORT. Keeps no data of its own (see CEdit.h): items and data live in the widget.
// The searches are those of CComboBox (see ListItemSearch.h).

#include "afx/window/CWnd.h"

class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    CListBox() = default;

    using CWnd::Create;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int AddString(LPCTSTR lpszItem);
    int InsertString(int nIndex, LPCTSTR lpszItem);
    int DeleteString(UINT nIndex);
    void ResetContent();
    int GetCount() const;

    // Single selection: the selected item; several: the item with the focus rectangle.
    int GetCurSel() const;
    int SetCurSel(int nSelect);  // single selection only; -1 clears it

    void GetText(int nIndex, CString& rString) const;
    int GetText(int nIndex, LPTSTR lpszBuffer) const;
    int GetTextLen(int nIndex) const;

    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemDataPtr(int nIndex, void* pData);
    void* GetItemDataPtr(int nIndex) const;

    int FindString(int nStartAfter, LPCTSTR lpszItem) const;
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
    int SelectString(int nStartAfter, LPCTSTR lpszItem);

    // Several selections only (LB_ERR otherwise); nIndex -1 in SetSel means every item.
    int GetSelCount() const;
    int GetSelItems(int nMaxItems, LPINT rgIndex) const;
    int SetSel(int nIndex, BOOL bSelect = TRUE);
    int GetSel(int nIndex) const;  // > 0 when selected

protected:
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent) override;
};
