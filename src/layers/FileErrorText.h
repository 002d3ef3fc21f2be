#pragma once
// Why a file operation in a folder failed, in words for the user.

#include "afx/core/CString.h"

// The system's error number as its usual causes (the folder missing or not writable, the disk
// full), else the system's own text, with the folder; fallback when the number is 0 (the
// failure came from no file operation).
CString FileErrorText(int number, const CString& folder, const CString& fallback);
