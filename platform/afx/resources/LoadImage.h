#pragma once
// LoadImage for bitmap and icon resources of the resource chain.

#include "afx/core/GlobalMemory.h"
#include "afx/gdi/GdiTypes.h"

constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT IMAGE_ICON = 1;
constexpr UINT LR_DEFAULTCOLOR = 0x0000;
constexpr UINT LR_LOADMAP3DCOLORS = 0x1000;
constexpr UINT LR_CREATEDIBSECTION = 0x2000;
constexpr UINT LR_DEFAULTSIZE = 0x0040;
constexpr UINT LR_SHARED = 0x8000;

// IMAGE_BITMAP gives a new HBITMAP the caller deletes (sizes other than 0 stretch it);
// LR_LOADMAP3DCOLORS replaces the classic greys (128, 192 and 223) by the shadow, face
// and light system colours. IMAGE_ICON gives the shared HICON. Null when the id is unknown.
HANDLE LoadImage(HINSTANCE hInst, LPCTSTR name, UINT type, int cx, int cy, UINT fuLoad);
