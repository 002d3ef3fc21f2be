#pragma once
// Bearings between positions and the angle between a bearing and an antenna's azimuth, as the
// cell coverage zones, the antenna judgement and the over-angle coverage sort samples around a
// cell.

// The direction in which the first position lies as seen from the second, in degrees clockwise
// from north in [0, 360): due north 0, east 90, south 180, west 270; 0 for equal positions and
// -255 when any argument is -255. The angle is taken on plain degree differences, without
// scaling the longitude difference by latitude.
double CalcDirectionAngle(double lon1, double lat1, double lon2, double lat2);

// How far, in degrees from 0 to 180, the direction of (x, y) seen from the cell at (cellX, cellY)
// lies off the cell's azimuth, whichever way round is shorter: 0 for a point on the cell, -255
// when a coordinate is -255 (the azimuth is the caller's to check).
double AngleOffAzimuth(double x, double y, double cellX, double cellY, double azimuth);
