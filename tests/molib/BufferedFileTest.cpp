// The buffered file behind the shapefile writers: gathered small writes and large writes that go
// to the file at once leave, wherever they land, the bytes of the last write at each place.

#include "molib/data/shapefile/BufferedFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace moLib;

namespace {

struct Put {
    off_t at;
    std::size_t bytes;
    char fill;
};

struct WriteCase {
    const char* what;
    std::vector<Put> puts;
};

constexpr std::size_t kLarge = 600 * 1024;  // more than a gathered write, less than the buffer

const WriteCase kCases[] = {
    {"a large write over gathered bytes", {{0, 100, 'a'}, {50, kLarge, 'b'}}},
    {"gathered bytes over a large write", {{0, kLarge, 'a'}, {10, 20, 'b'}, {30, 5, 'c'}}},
    {"a large write right after gathered bytes, then more", {{0, 100, 'a'}, {100, kLarge, 'b'}, {kLarge + 100, 7, 'c'}}},
    {"a header written last over a hole", {{100, kLarge, 'a'}, {100 + kLarge, 3000, 'b'}, {0, 100, 'h'}}},
};

TEST(BufferedFile, WritesOfAnySizeAndPlaceLeaveTheLastBytesWrittenAtEachPlace)
{
    for (const WriteCase& written : kCases) {
        SCOPED_TRACE(written.what);
        QTemporaryDir dir;
        const std::string path = dir.path().toStdString() + "/file";
        std::string expected;
        {
            const std::unique_ptr<BufferedFile> file(BufferedFile::Open(path, "wb"));
            ASSERT_NE(file, nullptr);
            for (const Put& put : written.puts) {
                const std::string bytes(put.bytes, put.fill);
                ASSERT_TRUE(file->Seek(put.at, SEEK_SET));
                ASSERT_EQ(file->Write(bytes.data(), bytes.size()), bytes.size());
                if (expected.size() < put.at + put.bytes)
                    expected.resize(put.at + put.bytes, '\0');
                expected.replace(static_cast<std::size_t>(put.at), put.bytes, bytes);
            }
            ASSERT_TRUE(file->Close());
        }
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().toStdString() == expected);
    }
}

}  // namespace
