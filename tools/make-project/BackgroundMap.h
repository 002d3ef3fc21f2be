#pragma once
// The sample project's background map, in its "Background/" folder: the streets the drives take
// ("streets.shp": the grid of streets and the ring road, lines) and the districts of the city
// ("districts.shp": a three-by-three grid of named polygons over the network's area).

#include "make-project/LocalPlane.h"

#include <string>
#include <vector>

namespace BackgroundMap {
// Writes both shapefiles into folder for a network of that radius (metres); their paths, streets
// first. Throws std::runtime_error when a layer cannot be written.
std::vector<std::string> Write(const std::string& folder, double areaRadius, const LocalPlane& plane);
}  // namespace BackgroundMap
