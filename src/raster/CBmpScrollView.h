#pragma once
// The scrolling view of the positioning dialog's preview: draws the image at the dialog's zoom
// with a red cross on every control point and a green one on the last click, tells the pixel
// under the mouse in the frame's status bar and hands a clicked pixel to the dialog's fields.
// The dialog is the view's third parent (view, frame, static 3134, dialog).

#include "afx/frames/CScrollView.h"
#include "raster/CImageObject.h"

#include <memory>
#include <optional>

class CRasterOrientDlg;

class CBmpScrollView : public CScrollView {
    DECLARE_DYNCREATE(CBmpScrollView)
public:
    CBmpScrollView();

    // Loads the image at that zoom and sizes the scrolled area to it (0 x 0 when the image cannot
    // be loaded); TRUE either way.
    BOOL SetImage(const char* path, float zoom);
    [[nodiscard]] const CImageObject& GetImage() const { return m_image; }
    // The image pixel under a client point, whether or not it lies on the image.
    [[nodiscard]] CPoint ImagePixelAt(CPoint client) const;
    // The pixel of the last left click; nullopt before the first.
    [[nodiscard]] std::optional<CPoint> GetLastClick() const;

protected:
    void OnDraw(CDC* pDC) override;
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    [[nodiscard]] bool IsOnImage(CPoint pixel) const;
    [[nodiscard]] CRasterOrientDlg* GetOrientDialog() const;

    CImageObject m_image;
    float m_fZoom = 1.0f;
    BOOL m_bLoaded = FALSE;
    std::unique_ptr<CPoint> m_pLastClick;
};
