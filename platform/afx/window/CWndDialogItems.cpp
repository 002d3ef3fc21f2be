// CWnd: child controls by id, and the window's own text.
#include <QString>
#include <QWidget>
#include <algorithm>

#include "afx/window/CWnd.h"
#include "afx/window/WidgetText.h"
#include "afx/window/WindowRegistry.h"

// If an id occurs more than once, a direct child wins over a nested one, and within a level the
// first one found. The result may be a temporary window.
CWnd* CWnd::GetDlgItem(int nID) const
{
    if (!m_hWnd)
        return nullptr;
    // Direct children first, then deeper ones (controls inside group boxes or tool bars).
    const auto children = m_hWnd->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (WindowRegistry::ControlId(child) == nID)
            return FromHandle(child);
    }
    for (QWidget* child : m_hWnd->findChildren<QWidget*>()) {
        // This search is recursive and meets the direct children again; the parent test skips
        // them.
        if (WindowRegistry::ControlId(child) == nID && child->parentWidget() != m_hWnd)
            return FromHandle(child);
    }
    return nullptr;
}

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString)
{
    if (CWnd* item = GetDlgItem(nID))
        item->SetWindowText(lpszString);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    rString.Empty();
    if (CWnd* item = GetDlgItem(nID))
        item->GetWindowText(rString);
    return rString.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
    CString text;
    if (bSigned)
        text.Format("%d", static_cast<int>(nValue));
    else
        text.Format("%u", nValue);
    SetDlgItemText(nID, text);
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    CString text;
    GetDlgItemText(nID, text);
    text.Trim();
    bool ok = false;
    const QString value = text.ToQString();
    // The whole text must be a number in range: "12abc" fails either way, and "-5" fails only when
    // read as unsigned. A signed -5 comes back as 4294967291, and casting to int restores it.
    const UINT result = bSigned ? static_cast<UINT>(value.toInt(&ok)) : value.toUInt(&ok);
    if (lpTrans)
        *lpTrans = ok ? TRUE : FALSE;
    return ok ? result : 0;
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck)
{
    if (CWnd* item = GetDlgItem(nIDButton))
        afx::SetWidgetCheck(item->m_hWnd, static_cast<int>(nCheck));
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const
{
    CWnd* item = GetDlgItem(nIDButton);
    return item ? static_cast<UINT>(afx::WidgetCheck(item->m_hWnd)) : 0;
}

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    // With 10, 12 and 11, button 11 is checked while 10 and 12 are set to unchecked. Ids without a
    // control are passed over, and a chosen id outside the range checks none.
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        CheckDlgButton(id, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED);
}

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const
{
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id) {
        // Any state other than 0 counts as checked, and the lowest such id wins.
        if (IsDlgButtonChecked(id))
            return id;
    }
    return 0;
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* item = GetDlgItem(nID);
    return item ? item->SendMessage(message, wParam, lParam) : 0;
}

void CWnd::SetWindowText(LPCTSTR lpszString)
{
    // A null string clears the text.
    if (m_hWnd)
        afx::SetWidgetText(m_hWnd, lpszString ? lpszString : "");
}

void CWnd::GetWindowText(CString& rString) const
{
    rString = m_hWnd ? afx::WidgetText(m_hWnd) : CString();
}

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    if (!lpszStringBuf || nMaxCount <= 0)
        return 0;
    CString text;
    GetWindowText(text);
    // One element is kept for the terminator: "hello" with nMaxCount 4 copies min(5, 3)
    // characters, giving "hel" and a return value of 3.
    const int n = std::min(text.GetLength(), nMaxCount - 1);
    std::copy_n(text.GetString(), n, lpszStringBuf);
    lpszStringBuf[n] = '\0';
    return n;
}

int CWnd::GetWindowTextLength() const
{
    CString text;
    GetWindowText(text);
    return text.GetLength();
}
