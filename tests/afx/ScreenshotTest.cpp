// The window picture replaces the file at its path only once it is complete: a write that
// fails leaves the old file as it was and no temporary file beside it. Its format is the one
// its extension names.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QWidget>
#include <sys/stat.h>

#include "afx/window/CWnd.h"
#include "afx/window/Screenshot.h"

namespace {

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        target = dir.filePath("picture.png");
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the file that was here");
        file.close();
        window.Attach(&widget);
    }
    void TearDown() override { window.Detach(); }
    QStringList FilesInFolder() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
    QString target;
    QWidget widget;
    CWnd window;
};

TEST_F(ScreenshotTest, APictureReplacesTheFileAtItsPath)
{
    widget.resize(120, 80);
    ASSERT_TRUE(afx::SaveWindowScreenshot(window, CString::FromQString(target)));
    EXPECT_EQ(QImage(target).size(), QSize(120, 80));
    EXPECT_EQ(FilesInFolder(), QStringList{"picture.png"});
}

TEST_F(ScreenshotTest, AFailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    // A window of no size gives no picture, which the writer refuses once the temporary file is open.
    widget.resize(0, 0);
    EXPECT_FALSE(afx::SaveWindowScreenshot(window, CString::FromQString(target)));
    EXPECT_EQ(Contents(target), QByteArray("the file that was here"));
    EXPECT_EQ(FilesInFolder(), QStringList{"picture.png"});
}

TEST_F(ScreenshotTest, ThePictureHasTheFormatItsExtensionNames)
{
    widget.resize(64, 48);
    const struct {
        const char* name;
        const char* format;  // as a reader finds it in the bytes; null: refused
    } cases[] = {{"a.png", "png"},   {"b.JPG", "jpeg"},   {"c.jpeg", "jpeg"}, {"d.Bmp", "bmp"},
                 {"e.gif", nullptr}, {"f.tiff", nullptr}, {"g", nullptr},     {"h.png.txt", nullptr}};
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        EXPECT_EQ(afx::SaveWindowScreenshot(window, CString::FromQString(path)), c.format != nullptr) << c.name;
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), QByteArray(c.format)) << c.name;
        if (c.format) {
            EXPECT_EQ(reader.read().size(), QSize(64, 48)) << c.name;
        }
    }
}

// A FIFO would block the writer, and a folder or a device node renamed over would be lost.
TEST_F(ScreenshotTest, NothingButARegularFileIsReplaced)
{
    widget.resize(120, 80);
    const QString fifo = dir.filePath("fifo.png");
    ASSERT_EQ(::mkfifo(fifo.toUtf8().constData(), 0600), 0);
    const QString folder = dir.filePath("folder.png");
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_FALSE(afx::SaveWindowScreenshot(window, CString::FromQString(fifo)));
    EXPECT_FALSE(afx::SaveWindowScreenshot(window, CString::FromQString(folder)));
    struct stat info {};
    ASSERT_EQ(::stat(fifo.toUtf8().constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(FilesInFolder(), QStringList{"picture.png"});
}

}  // namespace
