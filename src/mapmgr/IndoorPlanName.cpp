#include "mapmgr/IndoorPlanName.h"

#include "basekit/project/CProject.h"

namespace {
constexpr const char* kIndoorTest = "Indoor Test";
}  // namespace

std::optional<IndoorPlanFolders> IndoorPlanFoldersOf(const CString& path)
{
    CString base = g_project->GetPath();
    base += "/";
    base += kIndoorTest;
    base += "/";
    if (path.Left(base.GetLength()) != base)
        return std::nullopt;
    IndoorPlanFolders folders;
    // Every separator past the base ends a folder name; the text after the last is the file's.
    CString* levels[] = {&folders.plan, &folders.floor};
    int start = base.GetLength();
    for (CString* level : levels) {
        const int separator = path.Mid(start).FindOneOf("/\\");
        if (separator < 0)
            break;
        *level = path.Mid(start, separator);
        start += separator + 1;
    }
    return folders;
}
