// Files no longer needed are deleted: small ones at once, large ones soon after on another thread;
// the cached pages of a large file that soon will not be needed go on that thread, its content
// staying as it was.

#include "molib/data/shapefile/FileDisposal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/mman.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <vector>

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

// How many pages of the file the system holds in its cache.
long CachedPages(const QString& path)
{
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY);
    const off_t size = fd >= 0 ? ::lseek(fd, 0, SEEK_END) : 0;
    void* map = size > 0 ? ::mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_SHARED, fd, 0) : MAP_FAILED;
    long cached = -1;
    if (map != MAP_FAILED) {
        const long page = ::sysconf(_SC_PAGESIZE);
        std::vector<unsigned char> resident(static_cast<std::size_t>((size + page - 1) / page));
        if (::mincore(map, static_cast<std::size_t>(size), resident.data()) == 0) {
            cached = 0;
            for (const unsigned char bits : resident)
                cached += bits & 1;
        }
        ::munmap(map, static_cast<std::size_t>(size));
    }
    if (fd >= 0)
        ::close(fd);
    return cached;
}

TEST(FileDisposal, ALargeFilesCachedPagesGoSoonAfterAndItsContentStays)
{
    QTemporaryDir dir;
    struct statfs system {};
    ASSERT_EQ(::statfs(dir.path().toLocal8Bit().constData(), &system), 0);
    if (system.f_type == TMPFS_MAGIC)
        GTEST_SKIP() << "the pages of a file in memory are the file";
    const QString path = dir.filePath("large.dbf");
    QByteArray content(8 << 20, '\0');
    for (int i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7 % 251);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(content), content.size());
        ASSERT_TRUE(file.flush());
        ASSERT_EQ(::fsync(file.handle()), 0);
    }
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ASSERT_EQ(file.readAll(), content);
    }
    ASSERT_GT(CachedPages(path), 0);
    DropCachedPages(path.toStdString());
    for (int wait = 0; wait < 500 && CachedPages(path) > 0; ++wait)
        QThread::msleep(10);
    EXPECT_EQ(CachedPages(path), 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), content);
}

}  // namespace
