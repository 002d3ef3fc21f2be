#pragma once
// The state of one data exchange between a window's controls and its members
// (CWnd::UpdateData runs DoDataExchange with it; DDX.h and DDV.h do the work).
//
// Fail, called when a value cannot be taken, gives the last control prepared the focus
// (an edit's text selected) and throws CUserException; UpdateData catches it and
// answers FALSE.

#include <exception>

#include "afx/core/Types.h"

class CWnd;

class CUserException : public std::exception {
public:
    const char* what() const noexcept override { return "data exchange failed"; }
};

[[noreturn]] void AfxThrowUserException();

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate;  // TRUE: controls to members, and validate
    CWnd* m_pDlgWnd;

    // The control with this id, remembered for Fail; null when the window has none.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    [[noreturn]] void Fail();

    HWND m_idLastControl = nullptr;  // the last control prepared
    BOOL m_bEditLastControl = FALSE;
};
