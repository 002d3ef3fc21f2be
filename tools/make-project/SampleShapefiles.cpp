/*
 * Opens a folder as the map engine's database and creates shapefile layers in it. A caller gets
 * its connection from Connect and hands it to NewLayer, and each step that is checked turns a
 * failure into an exception that names the folder or the layer.
 */
#include "make-project/SampleShapefiles.h"

#include "molib/data/wrappers/CMoTableDesc.h"

#include <stdexcept>

namespace SampleShapefiles {
moLib::CMoDataConnection Connect(const std::string& folder)
{
    moLib::CMoDataConnection connection;
    if (!connection.CreateDispatch("MapObjects2.DataConnection"))
        throw std::runtime_error("cannot create a data connection");
    connection.SetDatabase(folder.c_str());
    if (!connection.Connect())
        throw std::runtime_error("cannot use the folder " + folder);
    return connection;
}

moLib::CMoMapLayer NewLayer(moLib::CMoDataConnection& connection, const char* name, long shapeType,
                            std::vector<moLib::FieldDef> fields)
{
    moLib::CMoMapLayer layer;
    if (!layer.CreateDispatch("MapObjects2.MapLayer"))
        throw std::runtime_error("cannot create a map layer");
    // The moved fields become the table description of the dataset. A dataset that is still empty
    // on the layer afterwards is the sign that it could not be created.
    layer.SetGeoDataset(connection.AddGeoDataset(name, shapeType, moLib::CMoTableDesc::Make(std::move(fields))));
    if (layer.GetGeoDataset().IsEmpty())
        throw std::runtime_error(std::string("cannot write the layer ") + name);
    return layer;
}
}  // namespace SampleShapefiles
