#pragma once
// The sample project's zones: "Map/ZoneLayer.shp", the north and the south half of the network
// as named polygons, in the zone file's layout (one text field "ZoneName").

#include "make-project/LocalPlane.h"

#include <string>

namespace SampleZones {
// radius: metres from the centre to the outermost site. Throws std::runtime_error when the
// files cannot be written.
void Write(const std::string& mapFolder, const LocalPlane& plane, double radius);
}  // namespace SampleZones
