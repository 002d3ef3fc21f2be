#pragma once
// The legend tree's drop target: the host's data records and layers dragged within the legend.

#include "afx/transfer/COleDropTarget.h"

// Not built yet: the base refuses every drop until the drop handling comes with the legend's drag and drop.
class CLegendDropTarget : public COleDropTarget {
    DECLARE_DYNAMIC(CLegendDropTarget)
};
