#pragma once
// Dialog data exchange: each function moves one value between a control and a member,
// into the control when pDX->m_bSaveAndValidate is FALSE, out of it when TRUE.
//
// Numbers are written and read in the C locale. A text that is no number of the
// member's type (surrounding spaces allowed, nothing else) shows "请输入一个整数。" or
// "请输入一个数字。" and fails the exchange. A control that the window lacks leaves
// the member as it is.

#include "afx/core/CString.h"

class CDataExchange;
class CWnd;

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);  // DWORD too: the same type here
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, short& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);

// BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// Index of the checked button in the radio group of button nIDC, -1 when none is checked.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);

// Combo box: the selected index; the text, selected by prefix (or, exactly, by the
// whole text) when loaded, put into the edit field when no item matches.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);

// Attaches the control's widget to the member's window object (once).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
