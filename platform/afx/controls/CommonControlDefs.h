#pragma once
// What the list and tree controls share: the state image index inside an item state
// (bits 12-15; with check boxes 1 is unticked and 2 ticked).

#include "afx/core/Types.h"

constexpr UINT INDEXTOSTATEIMAGEMASK(UINT index)
{
    return index << 12;
}
