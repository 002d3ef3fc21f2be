#pragma once
// The end of every screenshot run of the host: the picture written, its path on standard
// output, or the failure on standard error.

#include "afx/core/CString.h"

class CWnd;

// Writes the top-level window holding window to path, in the format its extension names; the run's
// exit code (0 when written).
int WriteScreenshot(const CWnd& window, const CString& path);
