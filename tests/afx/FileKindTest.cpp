// What a path names, as readers and writers see it: only a regular file is read, and an output
// replaces nothing but a regular file; each refusal names the file and what it is.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <sys/stat.h>

#include "afx/core/FileKind.h"
#include "afx/core/RegularFile.h"

namespace {

TEST(FileKindTest, ReadersTakeRegularFilesAndWritersReplaceOnlyThem)
{
    QTemporaryDir dir;
    const std::string base = dir.path().toStdString() + "/";
    QFile regular(QString::fromStdString(base + "地图.csv"));
    ASSERT_TRUE(regular.open(QIODevice::WriteOnly));
    regular.write("CI\n7\n");
    regular.close();
    ASSERT_EQ(::mkfifo((base + "fifo").c_str(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(base + "folder")));
    ASSERT_TRUE(QFile::link(QString::fromStdString(base + "地图.csv"), QString::fromStdString(base + "link")));
    const struct {
        std::string path;
        afx::FileKind kind;
        std::string readProblem;  // after the path
        std::string writeProblem;  // after the path
    } cases[] = {
        {base + "地图.csv", afx::FileKind::Regular, "", ""},
        {base + "link", afx::FileKind::Regular, "", ""},  // links are followed
        {base + "missing", afx::FileKind::Missing, " 不存在", ""},
        {base + "missing/below", afx::FileKind::Missing, " 不存在", ""},
        {base + "folder", afx::FileKind::Folder, " 是文件夹，不是普通文件", " 是文件夹，不是普通文件，不能写入"},
        {base + "fifo", afx::FileKind::Fifo, " 是命名管道（FIFO），不是普通文件",
         " 是命名管道（FIFO），不是普通文件，不能写入"},
        {"/dev/null", afx::FileKind::Device, " 是设备文件，不是普通文件", " 是设备文件，不是普通文件，不能写入"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(afx::FileKindOf(c.path), c.kind);
        EXPECT_EQ(afx::RegularFileProblem(c.path), c.readProblem.empty() ? "" : c.path + c.readProblem);
        EXPECT_EQ(afx::OutputTargetProblem(c.path), c.writeProblem.empty() ? "" : c.path + c.writeProblem);
        std::string error;
        const std::unique_ptr<RegularFile> file = RegularFile::Open(c.path, error);
        EXPECT_EQ(file != nullptr, c.kind == afx::FileKind::Regular) << error;
        if (file) {
            std::string text;
            EXPECT_TRUE(file->ReadAll(text));
            EXPECT_EQ(text, "CI\n7\n");
        }
        else {
            EXPECT_EQ(error, c.kind == afx::FileKind::Missing ? RegularFile::kCannotOpen : RegularFile::kNotRegular);
        }
    }
    // A bounded read stops at its size.
    std::string error;
    std::string head;
    ASSERT_TRUE(RegularFile::Open(base + "地图.csv", error)->ReadAll(head, 3));
    EXPECT_EQ(head, "CI\n");
}

}  // namespace
