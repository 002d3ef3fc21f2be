#pragma once
// Message boxes: AfxMessageBox and CWnd::MessageBox (declared in CWnd.h).
//
// The caption is the application's name (AfxGetAppName: kProductCaption unless the
// application set another) when none is given. The type combines the buttons
// (MB_OK, MB_OKCANCEL, MB_YESNO, MB_YESNOCANCEL, MB_RETRYCANCEL, MB_ABORTRETRYIGNORE),
// an icon (MB_ICON*) and the default button (MB_DEFBUTTON1..3); the answer is the
// button pressed: IDOK, IDCANCEL, IDYES, IDNO, IDABORT, IDRETRY or IDIGNORE.
//
// A test hook sees every box instead of the user and answers for it.

#include <functional>

#include "afx/core/CString.h"
#include "afx/core/Constants.h"

int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The text is string resource nIDPrompt (its prompt part); an empty box when there is none.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));

namespace afx::testing {

struct MessageBoxRecord {
    CString text;
    CString caption;
    UINT type = 0;
};

using MessageBoxHook = std::function<int(const MessageBoxRecord&)>;

// While set, the hook answers every box; an empty hook shows real boxes again.
void SetMessageBoxHook(MessageBoxHook hook);

}  // namespace afx::testing
