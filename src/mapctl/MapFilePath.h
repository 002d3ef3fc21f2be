#pragma once
// Splitting of shapefile paths into the folder and the data set name (both separators accepted).

#include "afx/core/CString.h"

// The text before the last '/' or '\'; empty when the path has neither.
CString GetFileDirectory(CString path);
// The text after the last '/' or '\' up to the last dot after it (the whole remainder without a
// dot); empty when the path has no separator.
CString GetFileTitle(CString path);
