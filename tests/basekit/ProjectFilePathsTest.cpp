// Layer file paths of the project file: stored relative to the project folder when inside it,
// and resolved in the folder the project is opened from, also from the absolute paths of older
// files whose project was copied or moved since.
#include "basekit/project/ProjectFilePaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void Touch(const QString& path)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(ProjectFilePaths, FilesInsideTheFolderAreStoredRelativeToIt)
{
    const ProjectFilePaths paths("/data/项目");
    struct Case {
        const char* path;
        const char* stored;
    };
    const Case cases[] = {
        {"/data/项目/Map/a.shp", "Map/a.shp"},
        {"/data/项目/Map/./sub/../b.shp", "Map/b.shp"},
        {"/data/项目2/Map/a.shp", "/data/项目2/Map/a.shp"},  // a folder whose name only begins alike
        {"/data/other/cities.shp", "/data/other/cities.shp"},
        {"/data/项目/../other/c.shp", "/data/项目/../other/c.shp"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(paths.Stored(c.path), CString(c.stored)) << c.path;
}

TEST(ProjectFilePaths, StoredPathsResolveInTheFolderTheProjectIsOpenedFrom)
{
    QTemporaryDir dir;
    const QString here = dir.filePath("Copy");
    Touch(here + "/Map/a.shp");
    Touch(here + "/Background/streets.shp");
    const CString h = CString::FromQString(here);
    const CString d = CString::FromQString(dir.path());
    struct Case {
        CString stored;
        CString resolved;
    };
    const std::vector<Case> cases = {
        {"Map/a.shp", h + "/Map/a.shp"},
        {h + "/Map/a.shp", h + "/Map/a.shp"},
        {"", ""},
        // Absolute paths of an older file saved in /old/Orig, which this folder is a copy of.
        {"/old/Orig/Map/a.shp", h + "/Map/a.shp"},
        {"/old/Orig/Background/streets.shp", h + "/Background/streets.shp"},
        {"/old/Orig/Background/gone.shp", "/old/Orig/Background/gone.shp"},  // not in the copy
        {"/elsewhere/cities.shp", "/elsewhere/cities.shp"},
        // Relative paths that climb out of the folder point outside it.
        {"../Other/x.shp", d + "/Other/x.shp"},
        {"Map/../../y.shp", d + "/y.shp"},
    };
    std::vector<CString> stored;
    for (const Case& c : cases)
        stored.push_back(c.stored);
    const std::vector<CString> resolved = ProjectFilePaths(h).Resolved(stored);
    ASSERT_EQ(resolved.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(resolved[i], cases[i].resolved) << cases[i].stored;

    // Two folders that could each be the one the project was saved in: neither is taken.
    const std::vector<CString> ambiguous = ProjectFilePaths(h).Resolved(
        {"/old/Orig/Map/a.shp", "/old/Other/Map/a.shp", "/old/Orig/Background/streets.shp"});
    EXPECT_EQ(ambiguous, (std::vector<CString>{"/old/Orig/Map/a.shp", "/old/Other/Map/a.shp",
                                               "/old/Orig/Background/streets.shp"}));
    // A Map folder whose file this folder lacks says nothing about where the project was.
    EXPECT_EQ(ProjectFilePaths(h).Resolved({"/old/Orig/Map/b.shp", "/old/Orig/Background/streets.shp"}),
              (std::vector<CString>{"/old/Orig/Map/b.shp", "/old/Orig/Background/streets.shp"}));
}

}  // namespace
