#pragma once
// Shapefile layers of the samples, written through the map engine so that they carry what every
// shapefile of the system carries (.prj, .cpg, GBK texts).

#include "molib/data/table/FieldDef.h"
#include "molib/data/wrappers/CMoDataConnection.h"
#include "molib/data/wrappers/CMoMapLayer.h"

#include <string>
#include <vector>

namespace SampleShapefiles {
// A connection to the folder; throws std::runtime_error when it cannot be used.
moLib::CMoDataConnection Connect(const std::string& folder);
// A new empty layer name.shp of the shape type and fields in the connection's folder, replacing
// one of that name; throws std::runtime_error when it cannot be written.
moLib::CMoMapLayer NewLayer(moLib::CMoDataConnection& connection, const char* name, long shapeType,
                            std::vector<moLib::FieldDef> fields);
}  // namespace SampleShapefiles
