/*
 * Splits a square around the plane's centre into a northern and a southern rectangle and stores
 * each as a named polygon. The corners are worked out in metres and turned into degrees by the
 * plane, then added through a recordset whose edits are finished before the layer releases its
 * files.
 */
#include "make-project/SampleZones.h"

#include "make-project/SampleShapefiles.h"
#include "molib/data/wrappers/CMoFields.h"
#include "molib/data/wrappers/CMoRecordset.h"
#include "molib/geometry/CMoPolygon.h"
#include "molib/geometry/PathData.h"
#include "molib/geometry/ShapeType.h"

#include <stdexcept>
#include <vector>

namespace SampleZones {
void Write(const std::string& mapFolder, const LocalPlane& plane, double radius)
{
    moLib::CMoDataConnection connection = SampleShapefiles::Connect(mapFolder);
    moLib::CMoMapLayer layer = SampleShapefiles::NewLayer(connection, "ZoneLayer", moLib::moShapeTypePolygon,
                                                          {{"ZoneName", moLib::moString, -1, 254}});
    moLib::CMoRecordset records = layer.GetRecords();
    const moLib::CMoFields fields = records.GetFields();
    // With a radius of 1000 m the extent is 1150 m, and each zone starts 57.5 m from the centre
    // line, which leaves a strip of 115 m between them.
    const double extent = radius * 1.15;
    struct Zone {
        const char* name;
        double south, north;
    };
    records.SetAutoFlush(FALSE);
    for (const Zone& zone : {Zone{"北区", 0.05 * extent, extent}, Zone{"南区", -extent, -0.05 * extent}}) {
        std::vector<double> xy{plane.Longitude(-extent),   plane.Latitude(zone.south), plane.Longitude(extent),
                               plane.Latitude(zone.south), plane.Longitude(extent),    plane.Latitude(zone.north),
                               plane.Longitude(-extent),   plane.Latitude(zone.north)};
        records.AddNew();
        fields.Item("ZoneName").SetValue(zone.name);
        fields.Item("Shape").SetValue(moLib::CMoShape(moLib::CMoPolygon::Make(moLib::PathData(std::move(xy), {0}))));
        records.Update();
    }
    // Auto flush is off, so this is where a failed write is noticed.
    if (!records.StopEditing())
        throw std::runtime_error("cannot write the zone file in " + mapFolder);
    layer.ReleaseFiles();
}
}  // namespace SampleZones
