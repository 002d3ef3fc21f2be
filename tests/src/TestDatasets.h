#pragma once
// New shapefile data sets with one ID field for the map-control tests of the plug-in.

#include "molib/data/CMoDataConnection.h"
#include "molib/data/CMoTableDesc.h"

#include <gtest/gtest.h>

#include <QString>

// name.shp in folder; shapeType 21 point, 22 line, 23 polygon.
inline moLib::CMoGeoDataset NewDataset(const QString& folder, const char* name, long shapeType)
{
    moLib::CMoTableDesc desc;
    EXPECT_TRUE(desc.CreateDispatch("MapObjects2.TableDesc"));
    desc.SetFieldCount(1);
    desc.SetFieldName(0, "ID");
    desc.SetFieldType(0, moLib::moLong);
    moLib::CMoDataConnection connection;
    EXPECT_TRUE(connection.CreateDispatch("MapObjects2.DataConnection"));
    connection.SetDatabase(folder.toUtf8().constData());
    EXPECT_TRUE(connection.Connect());
    moLib::CMoGeoDataset dataset = connection.AddGeoDataset(name, shapeType, desc);
    EXPECT_FALSE(dataset.IsEmpty());
    return dataset;
}
