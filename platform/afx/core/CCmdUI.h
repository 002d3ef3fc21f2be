#pragma once
// The state request handed to update handlers for one command of a toolbar button,
// a menu item or any other command source.

#include "afx/core/Types.h"

class CCmdTarget;
class CMenu;
class CWnd;

class CCmdUI {
public:
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    CMenu* m_pMenu = nullptr;
    CMenu* m_pSubMenu = nullptr;
    CWnd* m_pOther = nullptr;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Routes the update request to target. When no update handler called Enable and
    // disableIfNoHandler is set, the item is enabled exactly when a command handler exists.
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);
};
