#pragma once
// One advice of the neighbour optimisation for a serving cell.

#include "afx/core/CString.h"

struct Struct_NeighborCellAdvice {
    CString strAdvice;  // "保持邻区关系", "删除邻区关系", "建立邻区关系", "手工添加邻区关系"
    int nLAC = -255;  // -255 for TD-SCDMA neighbours
    int nCI = -255;  // -255 when missing
    CString strProtocol;  // "TD-SCDMA" or "GSM"
};
