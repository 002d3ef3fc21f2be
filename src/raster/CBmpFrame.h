#pragma once
// The preview of the positioning dialog: a frame inside the dialog's static 3134 with a one-pane
// status bar and the scrolling view of the image.

#include "afx/frames/CBCGPStatusBar.h"
#include "afx/frames/CFrameWnd.h"

class CBmpScrollView;

class CBmpFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CBmpFrame)
public:
    CBmpFrame();

    // Set before Create.
    void SetImagePath(const char* path) { m_strImagePath = path; }
    void SetZoom(float zoom) { m_fZoom = zoom; }
    // Loads the image again at the frame's zoom.
    void Refresh();
    void RecalcLayout(BOOL bNotify = TRUE) override;

    [[nodiscard]] CBmpScrollView* GetView() const { return m_pView; }
    void SetStatusText(const CString& text);
    [[nodiscard]] CString GetStatusText() const;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    DECLARE_MESSAGE_MAP()

private:
    CBmpScrollView* m_pView = nullptr;  // a child window: deleted with its window
    float m_fZoom = 1.0f;
    CString m_strImagePath;
    CStatusBar m_wndStatusBar;
    BOOL m_bCreated = FALSE;
};
