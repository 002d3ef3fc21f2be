#pragma once
// Splitting of map file paths into the folder, the data set name and the extension (both
// separators accepted).

#include "afx/core/CString.h"

// The text before the last '/' or '\'; empty when the path has neither.
CString GetFileDirectory(CString path);
// The text after the last '/' or '\' up to the last dot after it (the whole remainder without a
// dot); empty when the path has no separator.
CString GetFileTitle(CString path);
// The same for a path with or without a folder: "logs/drive.csv" and "drive.csv" give "drive".
CString GetFileBaseName(CString path);
// The text after the last dot, wherever that dot stands (in a folder name too); empty when the
// path has no dot.
CString GetFileExt(CString path);
