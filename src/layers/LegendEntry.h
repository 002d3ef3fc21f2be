#pragma once
// One entry of a layer's colour or size legend table: a class text and its colour or size.

#include "afx/core/CString.h"

struct LegendEntry {
    CString text;
    int value = 0;
};
