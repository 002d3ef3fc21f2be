// The writers of files that must not be lost replace nothing but a regular file: a FIFO, a folder
// or a device node at the target stays, is told by name, and no temporary file is left beside it;
// the whole-file reader reads nothing but a regular file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/stat.h>

#include "basekit/io/AtomicFile.h"

namespace {

mode_t KindOf(const QString& path)
{
    struct stat info {};
    return ::stat(path.toUtf8().constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

TEST(AtomicFileTest, OnlyARegularFileIsReplaced)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("world.bmpw");
    ASSERT_EQ(::mkfifo(fifo.toUtf8().constData(), 0600), 0);
    const QString folder = dir.filePath("project.json");
    ASSERT_TRUE(QDir().mkdir(folder));
    for (const QString& target : {fifo, folder}) {
        SCOPED_TRACE(target.toStdString());
        const mode_t before = KindOf(target);
        CString error;
        EXPECT_FALSE(basekit::WriteFileAtomically(CString::FromQString(target), "six numbers", &error));
        EXPECT_EQ(error.Find(CString::FromQString(target) + " 是"), 0) << error.GetString();
        EXPECT_GE(error.Find("不是普通文件，不能写入"), 0) << error.GetString();

        const CString temporary = basekit::MakeTemporaryPathBeside(CString::FromQString(target));
        QFile written(temporary.ToQString());
        ASSERT_TRUE(written.open(QIODevice::WriteOnly));
        written.close();
        EXPECT_FALSE(basekit::ReplaceWithFile(temporary, CString::FromQString(target), &error));
        EXPECT_GE(error.Find("不是普通文件，不能写入"), 0) << error.GetString();
        EXPECT_EQ(KindOf(target), before);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"world.bmpw"});

    const CString regular = CString::FromQString(dir.filePath("plan.bmpw"));
    CString error;
    ASSERT_TRUE(basekit::WriteFileAtomically(regular, "old", &error)) << error.GetString();
    EXPECT_TRUE(basekit::WriteFileAtomically(regular, "new", &error)) << error.GetString();
    EXPECT_EQ(basekit::ReadWholeFile(regular, &error), std::optional<std::string>("new"));
}

// A project file or a drawings file in whose place a FIFO stands would block the reader for ever.
TEST(AtomicFileTest, OnlyARegularFileIsReadWhole)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("project.json");
    ASSERT_EQ(::mkfifo(fifo.toUtf8().constData(), 0600), 0);
    for (const QString& path : {fifo, dir.path(), dir.filePath("missing.json")}) {
        CString error;
        EXPECT_EQ(basekit::ReadWholeFile(CString::FromQString(path), &error), std::nullopt) << path.toStdString();
        EXPECT_EQ(error.Find("无法读取文件 " + CString::FromQString(path)), 0) << error.GetString();
    }
}

}  // namespace
