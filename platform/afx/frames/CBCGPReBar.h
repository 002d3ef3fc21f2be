#pragma once
// The rebar: holds other bars as bands in rows. A band starts a new row when it has
// RBBS_BREAK; within a row bands stand left to right at their widths and the last one
// takes the rest. A band whose bar is hidden takes no room.

#include <vector>

#include "afx/frames/CControlBar.h"

// Band styles.
constexpr UINT RBBS_BREAK = 0x0001;
constexpr UINT RBBS_FIXEDSIZE = 0x0002;
constexpr UINT RBBS_CHILDEDGE = 0x0004;
constexpr UINT RBBS_HIDDEN = 0x0008;
constexpr UINT RBBS_FIXEDBMP = 0x0020;
constexpr UINT RBBS_GRIPPERALWAYS = 0x0080;
constexpr UINT RBBS_NOGRIPPER = 0x0100;

// Band information masks.
constexpr UINT RBBIM_STYLE = 0x0001;
constexpr UINT RBBIM_TEXT = 0x0004;
constexpr UINT RBBIM_CHILD = 0x0010;
constexpr UINT RBBIM_CHILDSIZE = 0x0020;
constexpr UINT RBBIM_SIZE = 0x0040;
constexpr UINT RBBIM_IDEALSIZE = 0x0200;

// Rebar control styles and messages.
constexpr DWORD RBS_BANDBORDERS = 0x0400;
constexpr UINT RB_SETBANDINFO = WM_USER + 6;
constexpr UINT RB_GETBANDINFO = WM_USER + 28;
constexpr UINT RB_GETBANDCOUNT = WM_USER + 12;

struct REBARBANDINFO {
    UINT cbSize = sizeof(REBARBANDINFO);
    UINT fMask = 0;
    UINT fStyle = 0;
    COLORREF clrFore = 0;
    COLORREF clrBack = 0;
    LPTSTR lpText = nullptr;
    UINT cch = 0;
    int iImage = 0;
    HWND hwndChild = nullptr;
    UINT cxMinChild = 0;
    UINT cyMinChild = 0;
    UINT cx = 0;
    void* hbmBack = nullptr;
    UINT wID = 0;
    UINT cyChild = 0;
    UINT cyMaxChild = 0;
    UINT cyIntegral = 0;
    UINT cxIdeal = 0;
    LPARAM lParam = 0;
    UINT cxHeader = 0;
};

class CBitmap;

class CBCGPReBar : public CControlBar {
    DECLARE_DYNAMIC(CBCGPReBar)
public:
    CBCGPReBar();

    BOOL Create(CWnd* pParentWnd, DWORD dwCtrlStyle = RBS_BANDBORDERS,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP,
                UINT nID = AFX_IDW_REBAR);
    BOOL AddBar(CWnd* pBar, LPCTSTR pszText = nullptr, CBitmap* pbmp = nullptr,
                DWORD dwStyle = RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP);
    BOOL AddBar(CWnd* pBar, COLORREF clrFore, COLORREF clrBack, LPCTSTR pszText = nullptr,
                DWORD dwStyle = RBBS_GRIPPERALWAYS);

    UINT GetBandCount() const { return static_cast<UINT>(m_bands.size()); }
    BOOL SetBandInfo(UINT uBand, const REBARBANDINFO* prbbi);
    BOOL GetBandInfo(UINT uBand, REBARBANDINFO* prbbi) const;
    // Band rectangle in the rebar's client coordinates (empty when hidden).
    CRect GetBandRect(UINT uBand) const;
    CBCGPReBar& GetReBarCtrl() { return *this; }

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void RecalcBands();

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    LRESULT OnSetBandInfo(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetBandCount(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    struct Band {
        CWnd* bar = nullptr;
        CString text;
        UINT style = 0;
        int cx = 0;
        int cxMinChild = 0;
        int cyMinChild = 0;
        int cxIdeal = 0;
        QWidget* label = nullptr;
        CRect rect;
    };
    int Layout(int width);
    static bool Shown(const Band& band);

    std::vector<Band> m_bands;
    int m_height = 0;
};

// The rebar under the classic name.
class CReBar : public CBCGPReBar {
    DECLARE_DYNAMIC(CReBar)
};
