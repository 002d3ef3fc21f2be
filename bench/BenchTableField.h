#pragma once
// A field of a benchmark's own table description: numbers of 15 digits, texts of 256 bytes.

#include "layers/CTableDescItem.h"

inline CTableDescItem BenchTableField(int index, const char* name, int type)
{
    CTableDescItem item;
    item.m_nIndex = index;
    item.m_strName = name;
    item.m_nType = type;
    item.m_nPrecision = 15;
    item.m_nDefinedSize = 256;
    return item;
}
