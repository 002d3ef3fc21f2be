#pragma once
// A small geo-referenced image for tests of the map's image layers.

#include <gtest/gtest.h>

#include "molib/data/raster/CMoImageLayer.h"

#include <QFile>
#include <QImage>
#include <QString>

// A 4 x 2 pixel image in folder, named name.png, whose world file places it at (left, top) with
// half-unit pixels; its layer bears the file's name until another is set.
inline moLib::CMoImageLayer MakeImageLayer(const QString& folder, const char* name, double left, double top)
{
    const QString image = folder + "/" + name + ".png";
    EXPECT_TRUE(QImage(4, 2, QImage::Format_RGB32).save(image));
    QFile world(image + "w");
    EXPECT_TRUE(world.open(QIODevice::WriteOnly));
    world.write(QString("0.5\n0\n0\n-0.5\n%1\n%2\n").arg(left + 0.25).arg(top - 0.25).toUtf8());
    world.close();
    moLib::CMoImageLayer layer;
    EXPECT_TRUE(layer.CreateDispatch("MapObjects2.ImageLayer"));
    layer.SetFile(image.toUtf8().constData());
    return layer;
}
