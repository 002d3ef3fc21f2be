#pragma once
// Cursors by resource id and the standard ones, and the wait cursor.

#include "afx/core/Types.h"

class QCursor;

// A cursor handle is a cursor the framework keeps for the life of the process.
using HCURSOR = const QCursor*;
using HICON = const struct IconTag*;

// Standard cursors (values as the classic ones, so that ids pass through integers).
inline const LPCTSTR IDC_ARROW = reinterpret_cast<LPCTSTR>(32512);
inline const LPCTSTR IDC_IBEAM = reinterpret_cast<LPCTSTR>(32513);
inline const LPCTSTR IDC_WAIT = reinterpret_cast<LPCTSTR>(32514);
inline const LPCTSTR IDC_CROSS = reinterpret_cast<LPCTSTR>(32515);
inline const LPCTSTR IDC_UPARROW = reinterpret_cast<LPCTSTR>(32516);
inline const LPCTSTR IDC_SIZEALL = reinterpret_cast<LPCTSTR>(32646);
inline const LPCTSTR IDC_SIZENWSE = reinterpret_cast<LPCTSTR>(32642);
inline const LPCTSTR IDC_SIZENESW = reinterpret_cast<LPCTSTR>(32643);
inline const LPCTSTR IDC_SIZEWE = reinterpret_cast<LPCTSTR>(32644);
inline const LPCTSTR IDC_SIZENS = reinterpret_cast<LPCTSTR>(32645);
inline const LPCTSTR IDC_NO = reinterpret_cast<LPCTSTR>(32648);
inline const LPCTSTR IDC_HAND = reinterpret_cast<LPCTSTR>(32649);
inline const LPCTSTR IDC_APPSTARTING = reinterpret_cast<LPCTSTR>(32650);
inline const LPCTSTR IDC_HELP = reinterpret_cast<LPCTSTR>(32651);

// A standard cursor (IDC_*) or one from the resource chain by id; null when unknown.
HCURSOR LoadCursor(HINSTANCE hInstance, LPCTSTR lpCursorName);
HCURSOR LoadCursorById(UINT nID);
HCURSOR LoadStandardCursor(LPCTSTR lpCursorName);

// Sets the cursor of the window under the mouse (the one whose WM_SETCURSOR is
// being handled, else the application's) and returns the previous one.
HCURSOR SetCursor(HCURSOR hCursor);
HCURSOR GetCursor();

// Shows the wait cursor for its lifetime.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore();
};
