#pragma once
// Shape type numbers as layers and shapes report them.

namespace moLib {

// 21 to 23 are the layer and shape types the code compares with; rectangles and ellipses are the
// areal types 25 and 26, which the code treats like polygons when it searches.
enum ShapeTypeConstants : short {
    moShapeTypeNull = 0,
    moShapeTypePoint = 21,
    moShapeTypeLine = 22,
    moShapeTypePolygon = 23,
    moShapeTypeRectangle = 25,
    moShapeTypeEllipse = 26,
};

}  // namespace moLib
