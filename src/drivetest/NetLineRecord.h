#pragma once
// One line of the network-wide line data: the serving level at the line's start (truncated
// toward zero; -255 none) and the line from the point to its serving cell.

#include "layers/CellLineRecord.h"

struct NetLineRecord {
    int nValue = -255;
    CellLineRecord line;
};

// The line of a point with its level to its serving cell's point.
inline NetLineRecord NetLineTo(int value, double fromX, double fromY, double toX, double toY)
{
    NetLineRecord record;
    record.nValue = value;
    record.line.dFromX = fromX;
    record.line.dFromY = fromY;
    record.line.dToX = toX;
    record.line.dToY = toY;
    return record;
}
