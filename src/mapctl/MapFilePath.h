#pragma once
// Paths of map files: split into the folder, the file name, the data set name and the extension
// (both separators accepted), and whether they exist.

#include "afx/core/CString.h"

// The text before the last '/' or '\'; empty when the path has neither.
CString GetFileDirectory(CString path);
// The text after the last '/' or '\'; empty when the path has neither.
CString GetFileName(CString path);
// The text after the last '/' or '\' up to the last dot after it (the whole remainder without a
// dot); empty when the path has no separator.
CString GetFileTitle(CString path);
// Whether a file or a folder of that path exists. Names are names: '*' and '?' are characters
// of a file name here, not a pattern.
BOOL FileExists(CString path);
// The same for a path with or without a folder: "logs/drive.csv" and "drive.csv" give "drive".
CString GetFileBaseName(CString path);
// The text after the last dot, wherever that dot stands (in a folder name too); empty when the
// path has no dot.
CString GetFileExt(CString path);
// The kinds of file the map opens as layers, by extension (case ignored): shapefiles, MapInfo
// tables and geo-referenced images. Both the file drop's accept test and its opening ask this.
BOOL IsMapFileKind(const CString& path);
