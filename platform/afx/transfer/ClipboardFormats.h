#pragma once
// Clipboard formats: the standard ones the code uses and registered private ones.
//
// On Qt every format travels as a MIME type: CF_TEXT as text/plain (the bytes are the
// system's UTF-8), CF_UNICODETEXT as text/plain from UTF-16, CF_BITMAP and CF_DIB as an
// image, and every other format, CF_HDROP included (the host passes private records
// under it), as "application/x-geopane-<name>" with the bytes of its memory block.

#include "afx/core/GlobalMemory.h"
#include "afx/gdi/GdiTypes.h"

using CLIPFORMAT = WORD;

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_DIB = 8;
constexpr UINT CF_UNICODETEXT = 13;
constexpr UINT CF_HDROP = 15;

// The same name always gives the same format (0xC000 and up); 0 for an empty name.
UINT RegisterClipboardFormat(LPCTSTR lpszFormat);
