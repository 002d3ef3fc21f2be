#pragma once
// Accelerator tables: key strokes that become commands before any window sees them.

#include "afx/core/Messages.h"

// The table from the current resource module (see CResourceHandle); null when absent.
HACCEL LoadAccelerators(HINSTANCE hInstance, LPCTSTR lpTableName);
HACCEL LoadAccelerators(HINSTANCE hInstance, UINT nIDTable);

// When pMsg is a key press that the table maps to a command, sends that command
// (WM_COMMAND with code 1) to hWnd and answers non-zero.
int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg);

#define MAKEINTRESOURCE(i) (reinterpret_cast<LPCTSTR>(static_cast<std::uintptr_t>(static_cast<WORD>(i))))
#define IS_INTRESOURCE(p) ((reinterpret_cast<std::uintptr_t>(p) >> 16) == 0)
