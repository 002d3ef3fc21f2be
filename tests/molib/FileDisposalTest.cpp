// Files no longer needed are deleted: small ones at once, large ones soon after on another thread.

#include "molib/data/shapefile/FileDisposal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace moLib;

namespace {

QString MakeFile(const QString& path, qint64 size)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(file.resize(size));
    return path;
}

TEST(FileDisposal, SmallFilesGoAtOnceAndLargeOnesSoonAfter)
{
    QTemporaryDir dir;
    const QString small = MakeFile(dir.filePath("small.dbf"), 1000);
    const QString large = MakeFile(dir.filePath("large.dbf"), 64 << 20);
    DisposeOfFile(small.toStdString());
    EXPECT_FALSE(QFile::exists(small));
    DisposeOfFile(large.toStdString());
    for (int wait = 0; wait < 500 && QFile::exists(large); ++wait)
        QThread::msleep(10);
    EXPECT_FALSE(QFile::exists(large));
    // A file already gone is no fault.
    DisposeOfFile(small.toStdString());
}

}  // namespace
