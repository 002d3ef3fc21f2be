#pragma once
// An edit control: QLineEdit, or QPlainTextEdit with ES_MULTILINE.
//
// Like every control class it keeps no data of its own and works only through
// m_hWnd, so a plain CWnd that GetDlgItem handed out may be used as a CEdit.
// Positions (SetSel, GetSel, LineIndex) count bytes of the UTF-8 text, as CString
// does; text limits count characters.

#include "afx/window/CWnd.h"

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    CEdit() = default;

    using CWnd::Create;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void LimitText(int nChars = 0);  // 0: no limit
    void SetLimitText(UINT nMax);
    UINT GetLimitText() const;

    // nStartChar 0 and nEndChar -1 select everything; nStartChar -1 removes the selection.
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE);
    DWORD GetSel() const;  // MAKELONG(start, end)
    void GetSel(int& nStartChar, int& nEndChar) const;
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
    void Clear();

    BOOL SetReadOnly(BOOL bReadOnly = TRUE);

    // Lines as shown: a multi-line edit that wraps counts every wrapped line.
    int GetLineCount() const;
    // Length of the line holding the character at nLine (a position), -1: the caret's line.
    int LineLength(int nLine = -1) const;
    // Position of the first character of a line, -1: the caret's line.
    int LineIndex(int nLine = -1) const;
    // Copies a line without a terminating zero; the first WORD of the buffer holds its size.
    int GetLine(int nIndex, LPTSTR lpszBuffer) const;
    int GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const;

protected:
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent) override;
};
