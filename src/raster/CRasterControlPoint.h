#pragma once
// The image pixel of one control point of the positioning dialog.

class CRasterControlPoint {
public:
    CRasterControlPoint(int x, int y) : m_nPixelX(x), m_nPixelY(y) {}

    int m_nPixelX;
    int m_nPixelY;
};
