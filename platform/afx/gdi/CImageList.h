#pragma once
// A list of equally sized images with an optional mask, drawn onto DCs by index.

#include <memory>
#include <vector>

#include "afx/core/CObject.h"
#include "afx/core/Point.h"
#include "afx/gdi/GdiConstants.h"
#include "afx/gdi/GdiTypes.h"
#include "afx/window/Cursors.h"

class CBitmap;
class CDC;
class QImage;

// Creation flags.
constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_COLOR4 = 0x0004;
constexpr UINT ILC_COLOR8 = 0x0008;
constexpr UINT ILC_COLOR16 = 0x0010;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;

// Draw styles.
constexpr UINT ILD_NORMAL = 0x0000;
constexpr UINT ILD_TRANSPARENT = 0x0001;
constexpr UINT ILD_BLEND25 = 0x0002;
constexpr UINT ILD_FOCUS = ILD_BLEND25;
constexpr UINT ILD_BLEND50 = 0x0004;
constexpr UINT ILD_SELECTED = ILD_BLEND50;
constexpr UINT ILD_MASK = 0x0010;

using HIMAGELIST = const class CImageList*;

class CImageList : public CObject {
    DECLARE_DYNAMIC(CImageList)
public:
    CImageList();
    ~CImageList() override;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    // nGrow is kept for the API; storage grows as needed.
    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    // A strip bitmap from the resource chain, cut into images cx wide; crMask's pixels
    // become transparent (CLR_NONE: none).
    BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
    BOOL DeleteImageList();
    HIMAGELIST GetSafeHandle() const { return m_created ? this : nullptr; }
    operator HIMAGELIST() const { return GetSafeHandle(); }

    // Adds every image of a strip (its width in multiples of cx); returns the index of
    // the first one, -1 on failure. Pixels of crMask are transparent when the list has a mask.
    int Add(CBitmap* pbmImage, COLORREF crMask);
    // A mask bitmap: its white pixels are transparent.
    int Add(CBitmap* pbmImage, CBitmap* pbmMask);
    int Add(HICON hIcon);
    BOOL Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask);
    int Replace(int nImage, HICON hIcon);
    BOOL Remove(int nImage);  // -1 removes all
    int GetImageCount() const;
    BOOL SetImageCount(UINT uNewCount);
    BOOL GetIconSize(int* cx, int* cy) const;

    COLORREF SetBkColor(COLORREF cr);
    COLORREF GetBkColor() const;

    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
    // Draws at a given size (image stretched).
    BOOL DrawEx(CDC* pDC, int nImage, POINT pt, SIZE sz, COLORREF clrBk, COLORREF clrFg, UINT nStyle);

    // Platform code: the image at an index as 32-bit ARGB (null image when out of range).
    QImage GetImage(int nImage) const;

private:
    int AddImage(const QImage& image);

    bool m_created = false;
    int m_cx = 0;
    int m_cy = 0;
    bool m_masked = false;
    COLORREF m_bkColor = CLR_NONE;
    std::vector<std::unique_ptr<QImage>> m_images;
};
