#pragma once
// The bearing between two positions, as the cell coverage zones and the antenna judgement sort
// samples around a cell.

// The direction in which the first position lies as seen from the second, in degrees clockwise
// from north in [0, 360): due north 0, east 90, south 180, west 270; 0 for equal positions and
// -255 when any argument is -255. The angle is taken on plain degree differences, without
// scaling the longitude difference by latitude.
double CalcDirectionAngle(double lon1, double lat1, double lon2, double lat2);
