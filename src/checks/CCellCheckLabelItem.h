#pragma once
// The line of a cell pair of the code separation queries, with its relation and its label.

#include "afx/core/CString.h"
#include "checks/CCellCheckItem.h"

class CCellCheckLabelItem : public CCellCheckItem {
public:
    using CCellCheckItem::CCellCheckItem;

    // The two cells have a neighbour relation in at least one direction.
    int m_bRelated = 0;
    // Drawn at the line's middle; empty on the network-wide lines.
    CString m_strLabel;
};
