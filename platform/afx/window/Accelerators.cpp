/*
 * Finds accelerator tables by number and turns a matching key press into a WM_COMMAND. A table
 * comes from the given module or, failing that, from the resource chain; one found in the module
 * is handed out as a pointer to the stored table, not a copy. TranslateAccelerator compares a key
 * message with the entries in order, and the first match wins.
 */
#include "afx/window/Accelerators.h"

#include "afx/core/Constants.h"
#include "afx/resources/ResourceRegistry.h"
#include "afx/window/CWnd.h"
#include "afx/window/Keyboard.h"

#include <cctype>

HACCEL LoadAccelerators(HINSTANCE hInstance, UINT nIDTable)
{
    // Look in the named module first, then along the resource chain.
    if (const afx::ResourceModule* module = afx::ModuleFromHandle(hInstance)) {
        const auto& tables = module->Tables().accelerators;
        if (auto it = tables.find(nIDTable); it != tables.end())
            return &it->second;
    }
    return afx::FindAccelerators(nIDTable);
}

HACCEL LoadAccelerators(HINSTANCE hInstance, LPCTSTR lpTableName)
{
    // Only numbers packed into a pointer by MAKEINTRESOURCE are looked up; a real string name
    // finds nothing.
    if (!IS_INTRESOURCE(lpTableName))
        return nullptr;
    return LoadAccelerators(hInstance, static_cast<UINT>(reinterpret_cast<std::uintptr_t>(lpTableName)));
}

int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg)
{
    if (!hAccTable || !lpMsg || !hWnd)
        return 0;
    if (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN)
        return 0;
    const auto* table = static_cast<const afx::AcceleratorTable*>(hAccTable);
    // A negative state means the key is down. All three modifiers must agree with the entry, so
    // Ctrl+Shift+S does not trigger an entry for Ctrl+S.
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool alt = GetKeyState(VK_MENU) < 0;
    const auto key = static_cast<WORD>(lpMsg->wParam);
    for (const afx::AcceleratorEntry& entry : table->entries) {
        const bool wantCtrl = entry.modifiers & afx::kAccelControl;
        const bool wantShift = entry.modifiers & afx::kAccelShift;
        const bool wantAlt = entry.modifiers & afx::kAccelAlt;
        // Character entries name the letter; key-down messages carry its upper-case key code.
        const WORD entryKey = entry.virtualKey ? entry.key : static_cast<WORD>(std::toupper(entry.key));
        if (entryKey != key || wantCtrl != ctrl || wantShift != shift || wantAlt != alt)
            continue;
        // Sent rather than posted, so the command is dealt with before the 1 below reports the key
        // as used.
        if (CWnd* target = CWnd::FromHandle(hWnd))
            target->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(entry.command), 1), 0);
        return 1;
    }
    return 0;
}
