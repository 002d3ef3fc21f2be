// A bitmap written by SaveBitmapToFile reads back with its pixels; bad handles and
// paths fail without leaving a file.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <sys/stat.h>

#include "afx/gdi/GdiObjectData.h"
#include "basekit/util/BitmapFile.h"

TEST(BitmapFileTest, WritesABmpThatReadsBackAndRefusesBadInput)
{
    QTemporaryDir dir;
    QImage image(5, 3, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(10, 200, 30));
    image.setPixelColor(4, 2, QColor(255, 0, 0));
    HBITMAP bitmap = afx::MakeBitmapHandle(image);
    const QString path = dir.filePath(QStringLiteral("图例.bmp"));
    ASSERT_NE(SaveBitmapToFile(bitmap, path.toUtf8().constData()), 0);
    const QImage back(path, "BMP");
    ASSERT_EQ(back.size(), QSize(5, 3));
    EXPECT_EQ(back.pixelColor(0, 0), QColor(10, 200, 30));
    EXPECT_EQ(back.pixelColor(4, 2), QColor(255, 0, 0));

    EXPECT_EQ(SaveBitmapToFile(nullptr, path.toUtf8().constData()), 0);
    EXPECT_EQ(SaveBitmapToFile(bitmap, dir.filePath(QStringLiteral("no/such/folder/x.bmp")).toUtf8().constData()), 0);
    // A FIFO where the picture would go stays a FIFO.
    const QString fifo = dir.filePath(QStringLiteral("legend.bmp"));
    ASSERT_EQ(::mkfifo(fifo.toUtf8().constData(), 0600), 0);
    EXPECT_EQ(SaveBitmapToFile(bitmap, fifo.toUtf8().constData()), 0);
    EXPECT_FALSE(QFileInfo(fifo).isFile());
    DeleteObject(bitmap);
}
