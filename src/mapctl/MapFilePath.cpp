#include "mapctl/MapFilePath.h"

#include <algorithm>

namespace {

// Position of the last '/' or '\'; -1 when the path has neither.
int LastSeparator(const CString& path) { return std::max(path.ReverseFind('/'), path.ReverseFind('\\')); }

} // namespace

CString GetFileDirectory(CString path)
{
    const int separator = LastSeparator(path);
    return separator < 0 ? CString() : path.Left(separator);
}

CString GetFileTitle(CString path)
{
    const int separator = LastSeparator(path);
    if (separator < 0)
        return CString();
    const CString name = path.Mid(separator + 1);
    const int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}
