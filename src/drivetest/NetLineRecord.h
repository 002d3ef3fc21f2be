#pragma once
// One line of the network-wide line data: the serving level at the line's start (truncated
// toward zero; -255 none) and the line from the point to its serving cell.

#include "layers/CellLineRecord.h"

struct NetLineRecord {
    int nValue = -255;
    CellLineRecord line;
};
