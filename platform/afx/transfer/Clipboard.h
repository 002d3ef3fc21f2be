#pragma once
// The clipboard in the classic calling sequence, over QClipboard: open it, empty it to
// become its owner, put or take data, close it. Data handed to SetClipboardData belongs to
// the clipboard (an unowned bitmap handle or memory block is freed once copied); handles
// from GetClipboardData belong to the clipboard and stay valid until it is emptied or
// closed; asking twice for one format gives the same handle.

#include "afx/transfer/ClipboardFormats.h"

// FALSE while it is already open.
BOOL OpenClipboard(HWND hWndNewOwner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
// Needs the clipboard open; returns the handle, or null when the data was not taken.
HANDLE SetClipboardData(UINT uFormat, HANDLE hMem);
HANDLE GetClipboardData(UINT uFormat);
BOOL IsClipboardFormatAvailable(UINT format);
