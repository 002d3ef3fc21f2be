/*
 * Splits paths as plain text at the last separator or dot; only FileExists asks the file system.
 * The functions differ in what they return for a path without a separator.
 */
#include "mapctl/MapFilePath.h"

#include <algorithm>
#include <filesystem>

namespace {

// Position of the last '/' or '\'; -1 when the path has neither.
int LastSeparator(const CString& path)
{
    // ReverseFind gives -1 when it finds nothing, so the larger result is the later separator: 7
    // for "C:\maps/a.shp".
    return std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
}

}  // namespace

CString GetFileDirectory(CString path)
{
    const int separator = LastSeparator(path);
    return separator < 0 ? CString() : path.Left(separator);
}

CString GetFileName(CString path)
{
    const int separator = LastSeparator(path);
    return separator < 0 ? CString() : path.Mid(separator + 1);
}

CString GetFileTitle(CString path)
{
    return LastSeparator(path) < 0 ? CString() : GetFileBaseName(path);
}

CString GetFileBaseName(CString path)
{
    // Without a separator this is Mid(0), the whole path.
    const CString name = path.Mid(LastSeparator(path) + 1);
    const int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

CString GetFileExt(CString path)
{
    const int dot = path.ReverseFind('.');
    return dot < 0 ? CString() : path.Mid(dot + 1);
}

BOOL FileExists(CString path)
{
    std::error_code ignored;
    return !path.IsEmpty() && std::filesystem::exists(path.str(), ignored);
}

BOOL IsMapFileKind(const CString& path)
{
    static const char* const kKinds[] = {"shp", "tab", "bmp", "jpg"};
    // Cutting the folder off first keeps "maps.shp/readme" from passing as a shapefile.
    const CString extension = GetFileExt(GetFileName(path).IsEmpty() ? path : GetFileName(path));
    for (const char* kind : kKinds)
        if (extension.CompareNoCase(kind) == 0)
            return TRUE;
    return FALSE;
}
