#include "make-project/SampleZones.h"

#include "molib/data/table/FieldDef.h"
#include "molib/data/wrappers/CMoDataConnection.h"
#include "molib/data/wrappers/CMoGeoDataset.h"
#include "molib/data/wrappers/CMoMapLayer.h"
#include "molib/data/wrappers/CMoTableDesc.h"
#include "molib/geometry/CMoPolygon.h"
#include "molib/geometry/PathData.h"

#include <stdexcept>
#include <vector>

namespace SampleZones
{
void Write(const std::string& mapFolder, const LocalPlane& plane, double radius)
{
    moLib::CMoDataConnection connection;
    if (!connection.CreateDispatch("MapObjects2.DataConnection"))
        throw std::runtime_error("cannot create a data connection");
    connection.SetDatabase(mapFolder.c_str());
    if (!connection.Connect())
        throw std::runtime_error("cannot use the folder " + mapFolder);
    moLib::FieldDef name;
    name.name = "ZoneName";
    name.type = moLib::moString;
    name.length = 254;
    moLib::CMoMapLayer layer;
    layer.CreateDispatch("MapObjects2.MapLayer");
    layer.SetGeoDataset(connection.AddGeoDataset("ZoneLayer", 23, moLib::CMoTableDesc::Make({name})));
    if (layer.GetGeoDataset().IsEmpty())
        throw std::runtime_error("cannot write the zone file in " + mapFolder);
    moLib::CMoRecordset records = layer.GetRecords();
    const moLib::CMoFields fields = records.GetFields();
    const double extent = radius * 1.15;
    struct Zone {
        const char* name;
        double south, north;
    };
    records.SetAutoFlush(FALSE);
    for (const Zone& zone : {Zone{"北区", 0.05 * extent, extent}, Zone{"南区", -extent, -0.05 * extent}}) {
        std::vector<double> xy{plane.Longitude(-extent), plane.Latitude(zone.south), plane.Longitude(extent),
                               plane.Latitude(zone.south),  plane.Longitude(extent), plane.Latitude(zone.north),
                               plane.Longitude(-extent), plane.Latitude(zone.north)};
        records.AddNew();
        fields.Item("ZoneName").SetValue(zone.name);
        fields.Item("Shape").SetValue(moLib::CMoShape(moLib::CMoPolygon::Make(moLib::PathData(std::move(xy), {0}))));
        records.Update();
    }
    records.SetAutoFlush(TRUE);
    if (!records.StopEditing())
        throw std::runtime_error("cannot write the zone file in " + mapFolder);
    layer.ReleaseFiles();
}
}
