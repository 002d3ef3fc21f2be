#pragma once
// The end of every sample run: the picture written, its path on standard output, or the
// failure on standard error.

class CWnd;

// Writes the top-level window holding window to a PNG at path; the run's exit code (0 when written).
int WriteWindowPicture(const CWnd& window, const char* path);
