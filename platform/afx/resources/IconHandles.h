#pragma once
// Icon handles: icons of the resource chain, loaded once per id and shared for the life
// of the process, as loaded icons are.

#include "afx/window/Cursors.h"

class QIcon;

// The icon resource with id nIDResource (MAKEINTRESOURCE); null when there is none.
// The module handle is not consulted: look-ups follow the resource chain.
HICON LoadIcon(HINSTANCE hInstance, LPCTSTR lpIconName);
HICON LoadIconById(UINT nIDResource);
// Shared icons are never freed; kept for the classic calling sequence.
BOOL DestroyIcon(HICON hIcon);

namespace afx {

// The icon behind a handle (a null icon for a null handle).
QIcon IconOfHandle(HICON hIcon);

}  // namespace afx
