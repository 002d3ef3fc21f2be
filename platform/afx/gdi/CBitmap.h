#pragma once
// A bitmap: 32-bit pixels owned by the platform. Select it into a memory DC to draw on it
// or to blit from it.

#include "afx/gdi/CGdiObject.h"

class CDC;

class CBitmap : public CGdiObject {
    DECLARE_DYNAMIC(CBitmap)
public:
    // Width and height of the DC's surface format; filled with black, as a new screen bitmap is.
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    // nPlanes and nBitcount describe lpBits (32 or 24 bits, or 1 for masks); null bits give black.
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
    // From the resource chain (a bitmap resource); FALSE when the id is unknown.
    BOOL LoadBitmap(UINT nIDResource);
    int GetBitmap(BITMAP* pBitMap) const;
    static CBitmap* FromHandle(HBITMAP hBitmap);
    operator HBITMAP() const { return m_hObject; }
};
