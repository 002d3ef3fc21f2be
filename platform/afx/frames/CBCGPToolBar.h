#pragma once
// Tool bars built from toolbar resources: buttons with 16×16 images, separators (which
// may carry a control such as a combo box), tooltips and fly-by prompts from the string
// table, update handlers at idle, and a customise button that shows or hides buttons.
//
// Button geometry is the bar's own and does not depend on whether the bar is shown:
// a button is image + 8 pixels wide and image + 7 high, a separator 8 pixels wide (or
// the width SetButtonInfo gives it), laid out left to right after a 2-pixel margin.

#include <memory>
#include <vector>

#include "afx/core/IdleUpdate.h"
#include "afx/frames/CControlBar.h"

class QImage;

// Button styles.
constexpr UINT TBBS_BUTTON = 0x0000;
constexpr UINT TBBS_SEPARATOR = 0x0001;
constexpr UINT TBBS_CHECKBOX = 0x0002;
constexpr UINT TBBS_DISABLED = 0x0400;
constexpr UINT TBBS_CHECKED = 0x0800;
constexpr UINT TBBS_PRESSED = 0x1000;
constexpr UINT TBBS_HIDDEN = 0x2000;

// Control styles of CreateEx.
constexpr DWORD TBSTYLE_FLAT = 0x0800;
constexpr DWORD TBSTYLE_TRANSPARENT = 0x8000;
constexpr DWORD TBSTYLE_LIST = 0x1000;

constexpr UINT ID_SEPARATOR = 0;

class CBCGPToolbarButton {
public:
    UINT m_nID = 0;
    UINT m_nStyle = TBBS_BUTTON;
    int m_iImage = -1;
    int m_separatorWidth = 8;
    CString m_strText;  // prompt part of the command's string
    CString m_strTip;  // tooltip part

    const CRect& Rect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    BOOL IsSeparator() const { return (m_nStyle & TBBS_SEPARATOR) != 0; }
    BOOL IsHidden() const { return (m_nStyle & TBBS_HIDDEN) != 0; }

private:
    friend class CBCGPToolBar;
    CRect m_rect;
};

class CBCGPToolBar : public CControlBar, private afx::IdleClient {
    DECLARE_DYNAMIC(CBCGPToolBar)
public:
    CBCGPToolBar();
    ~CBCGPToolBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY,
                  CRect rcBorders = CRect(1, 1, 1, 1), UINT nID = AFX_IDW_TOOLBAR);
    // Buttons, separators and images from the toolbar resource; the extra images are not used.
    BOOL LoadToolBar(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                     UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0, UINT uiHotResID = 0);

    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    UINT GetItemID(int nIndex) const;
    int CommandToIndex(UINT nIDFind) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    CBCGPToolbarButton* GetButton(int nIndex) const;
    // Turns the item into a button or, with TBBS_SEPARATOR, a separator iImage pixels wide.
    void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    void EnableCustomizeButton(BOOL bEnable, int iCustomizeCmd, const CString& strCustomizeText,
                               BOOL bQuickCustomize = TRUE);
    BOOL HasCustomizeButton() const { return m_customize; }
    // Quick customisation: show or hide one button.
    void SetButtonVisible(int nIndex, BOOL bVisible);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

    // Painting and mouse handling of the bar's widget.
    void PaintBar(class QPainter& painter) const;
    int HitTest(const CPoint& point) const;
    void PressButton(int nIndex);
    void ShowFlyby(int nIndex);

protected:
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent) override;
    void OnIdleUpdate() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);

    DECLARE_MESSAGE_MAP()

private:
    void Layout();
    CWnd* CommandTarget() const;
    CSize ButtonSize() const;

    std::vector<std::unique_ptr<CBCGPToolbarButton>> m_buttons;
    std::vector<QImage> m_images;
    CSize m_imageSize{16, 16};
    BOOL m_customize = FALSE;
    CRect m_customizeRect;
    int m_hot = -1;
    CString m_flybySaved;
    bool m_flybyShown = false;
};

// The tool bar under the classic name.
class CToolBar : public CBCGPToolBar {
    DECLARE_DYNAMIC(CToolBar)
};
