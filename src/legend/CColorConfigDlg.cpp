/*
 * Lets the user pick a start and an end colour and previews the ramp between them. Each colour box
 * stores its choice in the matching member and forces a repaint, and OnPaint draws the ramp from
 * those two members.
 */
#include "legend/CColorConfigDlg.h"

#include "afx/dataexchange/DDX.h"
#include "afx/gdi/CBrush.h"
#include "afx/gdi/CPaintDC.h"
#include "afx/gdi/CPen.h"

namespace {
constexpr UINT kTemplateId = 2052;
constexpr int kStartBox = 3187;
constexpr int kEndBox = 3188;
constexpr int kPreview = 3192;

// One channel of the ramp at share s of the way from start to end.
int Channel(int start, int end, double s)
{
    // From 100 to 200 at s 0.25 this gives 50 + 75 = 125. Each part is cut to a whole number on
    // its own.
    return (static_cast<int>(end * s) + static_cast<int>(start * (1.0 - s))) % 256;
}
}  // namespace

BEGIN_MESSAGE_MAP(CColorConfigDlg, CDialog)
ON_BN_CLICKED(kStartBox, &CColorConfigDlg::OnStartColor)
ON_BN_CLICKED(kEndBox, &CColorConfigDlg::OnEndColor)
ON_WM_PAINT()
END_MESSAGE_MAP()

CColorConfigDlg::CColorConfigDlg(CWnd* pParent) : CDialog(kTemplateId, pParent) {}

void CColorConfigDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kStartBox, m_boxStart);
    DDX_Control(pDX, kEndBox, m_boxEnd);
}

BOOL CColorConfigDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_boxStart.SetColor(m_crStart);
    m_boxEnd.SetColor(m_crEnd);
    return TRUE;
}

void CColorConfigDlg::OnStartColor()
{
    m_crStart = m_boxStart.GetColor();
    Invalidate();
    // Paints at once instead of waiting for the next paint message.
    UpdateWindow();
}

void CColorConfigDlg::OnEndColor()
{
    m_crEnd = m_boxEnd.GetColor();
    Invalidate();
    UpdateWindow();
}

void CColorConfigDlg::OnPaint()
{
    // Made before the early return, because it is what marks the window's invalid area as painted.
    CPaintDC dc(this);
    CWnd* preview = GetDlgItem(kPreview);
    if (!preview)
        return;
    CRect area;
    preview->GetWindowRect(&area);
    ScreenToClient(&area);
    dc.Rectangle(&area);
    // One pixel on each side is left to the frame drawn above.
    const int columns = area.Width() - 2;
    for (int j = 0; j < columns; ++j) {
        // The first column gets s 0 and the last s 1, so both chosen colours appear unmixed; a
        // single column avoids dividing by zero.
        const double s = columns > 1 ? static_cast<double>(j) / (columns - 1) : 0.0;
        const COLORREF colour = RGB(Channel(GetRValue(m_crStart), GetRValue(m_crEnd), s),
                                    Channel(GetGValue(m_crStart), GetGValue(m_crEnd), s),
                                    Channel(GetBValue(m_crStart), GetBValue(m_crEnd), s));
        CPen pen(PS_SOLID, 1, colour);
        CPen* old = dc.SelectObject(&pen);
        dc.MoveTo(area.left + 1 + j, area.top + 1);
        dc.LineTo(area.left + 1 + j, area.bottom - 1);
        // The former pen goes back before this one is destroyed at the end of the pass.
        dc.SelectObject(old);
    }
}
