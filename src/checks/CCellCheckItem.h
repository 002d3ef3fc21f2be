#pragma once
// One line of a check layer's result between two cells, drawn on the tracking layer: from the
// first position to the second, with one arrow head (a one-way relation) or two. Layers with
// items of their own derive from it.

class CCellCheckItem {
public:
    CCellCheckItem() = default;
    CCellCheckItem(double x1, double y1, double x2, double y2, int oneWay, int tag = 0)
        : m_dX1(x1), m_dY1(y1), m_dX2(x2), m_dY2(y2), m_bOneWay(oneWay), m_nTag(tag)
    {}
    virtual ~CCellCheckItem() = default;

    // Longitude and latitude of the two cells' drawn positions; -255 where a cell was not found.
    double m_dX1 = -255.0;
    double m_dY1 = -255.0;
    double m_dX2 = -255.0;
    double m_dY2 = -255.0;
    // Non-zero: the head from the second position to the first is left out.
    int m_bOneWay = 0;
    // A mark the layer that made the item gives and reads.
    int m_nTag = 0;
};
