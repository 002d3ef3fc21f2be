/*
 * Stacks child bars in rows of bands and reports the total height to the docking frame. Create
 * must come first, since AddBar needs the window; AddBar, SetBandInfo and OnSize then change the
 * band list or the width and end in RecalcBands, which runs Layout and asks the frame for a new
 * layout when the height changed. CalcFixedLayout runs the same Layout, so the size the frame is
 * told matches where the children stand. They share m_bands, whose index is the band number
 * callers use.
 */
#include "afx/frames/CBCGPReBar.h"

#include <QLabel>
#include <QWidget>

#include "afx/frames/CFrameWnd.h"

IMPLEMENT_DYNAMIC(CBCGPReBar, CControlBar)
IMPLEMENT_DYNAMIC(CReBar, CBCGPReBar)

BEGIN_MESSAGE_MAP(CBCGPReBar, CControlBar)
ON_WM_SIZE()
ON_MESSAGE(RB_SETBANDINFO, &CBCGPReBar::OnSetBandInfo)
ON_MESSAGE(RB_GETBANDCOUNT, &CBCGPReBar::OnGetBandCount)
END_MESSAGE_MAP()

namespace {
constexpr int kGripper = 8;
constexpr int kRowPadding = 2;
}  // namespace

CBCGPReBar::CBCGPReBar() = default;

BOOL CBCGPReBar::Create(CWnd* pParentWnd, DWORD, DWORD dwStyle, UINT nID)
{
    if (!pParentWnd)
        return FALSE;
    // Keeps the alignment bits alone; a style without any docks at the top.
    m_dwStyle = (dwStyle & CBRS_ALIGN_ANY) ? dwStyle & CBRS_ALIGN_ANY : CBRS_TOP;
    if (!CWnd::CreateEx(0, nullptr, nullptr, (dwStyle & (WS_CHILD | WS_VISIBLE)) | WS_CHILD, CRect(0, 0, 100, 30),
                        pParentWnd, nID))
        return FALSE;
    if (auto* frame = dynamic_cast<CFrameWnd*>(pParentWnd))
        frame->AddControlBar(this);
    return TRUE;
}

BOOL CBCGPReBar::AddBar(CWnd* pBar, LPCTSTR pszText, CBitmap*, DWORD dwStyle)
{
    if (!m_hWnd || !pBar || !pBar->m_hWnd)
        return FALSE;
    Band band;
    band.bar = pBar;
    band.style = dwStyle;
    band.text = pszText ? pszText : "";
    if (!band.text.IsEmpty()) {
        auto* label = new QLabel(band.text.ToQString(), m_hWnd);
        label->show();
        band.label = label;
    }
    // The bar now lives in the band; the frame no longer lays it out itself.
    pBar->m_hWnd->setParent(m_hWnd);
    // Qt hides a widget when its parent changes.
    pBar->m_hWnd->show();
    if (auto* controlBar = dynamic_cast<CControlBar*>(pBar)) {
        controlBar->m_pHost = this;
        const CSize size = controlBar->CalcFixedLayout(FALSE, TRUE);
        band.cx = size.cx + kGripper;
        band.cyMinChild = size.cy;
    }
    else {
        // A plain window is taken at its present size, so it must be sized before it is added.
        band.cyMinChild = pBar->m_hWnd->height();
        band.cx = pBar->m_hWnd->width() + kGripper;
    }
    m_bands.push_back(band);
    RecalcBands();
    return TRUE;
}

BOOL CBCGPReBar::AddBar(CWnd* pBar, COLORREF, COLORREF, LPCTSTR pszText, DWORD dwStyle)
{
    return AddBar(pBar, pszText, nullptr, dwStyle);
}

BOOL CBCGPReBar::SetBandInfo(UINT uBand, const REBARBANDINFO* prbbi)
{
    if (!prbbi || uBand >= m_bands.size())
        return FALSE;
    Band& band = m_bands[uBand];
    // Just the fields named in fMask are taken; the others keep their values.
    if (prbbi->fMask & RBBIM_STYLE)
        band.style = prbbi->fStyle;
    if (prbbi->fMask & RBBIM_CHILDSIZE) {
        band.cxMinChild = static_cast<int>(prbbi->cxMinChild);
        band.cyMinChild = static_cast<int>(prbbi->cyMinChild);
    }
    if (prbbi->fMask & RBBIM_SIZE)
        band.cx = static_cast<int>(prbbi->cx);
    if (prbbi->fMask & RBBIM_IDEALSIZE)
        band.cxIdeal = static_cast<int>(prbbi->cxIdeal);
    RecalcBands();
    return TRUE;
}

BOOL CBCGPReBar::GetBandInfo(UINT uBand, REBARBANDINFO* prbbi) const
{
    if (!prbbi || uBand >= m_bands.size())
        return FALSE;
    const Band& band = m_bands[uBand];
    // Fills these fields whatever fMask says.
    prbbi->fStyle = band.style;
    prbbi->cxMinChild = static_cast<UINT>(band.cxMinChild);
    prbbi->cyMinChild = static_cast<UINT>(band.cyMinChild);
    prbbi->cx = static_cast<UINT>(band.cx);
    prbbi->cxIdeal = static_cast<UINT>(band.cxIdeal);
    prbbi->hwndChild = band.bar ? band.bar->m_hWnd : nullptr;
    return TRUE;
}

CRect CBCGPReBar::GetBandRect(UINT uBand) const
{
    return uBand < m_bands.size() ? m_bands[uBand].rect : CRect();
}

LRESULT CBCGPReBar::OnSetBandInfo(WPARAM wParam, LPARAM lParam)
{
    return SetBandInfo(static_cast<UINT>(wParam), reinterpret_cast<const REBARBANDINFO*>(lParam));
}

LRESULT CBCGPReBar::OnGetBandCount(WPARAM, LPARAM)
{
    return static_cast<LRESULT>(GetBandCount());
}

bool CBCGPReBar::Shown(const Band& band)
{
    // isHidden, not isVisible: a bar inside a rebar that is not on screen yet still counts and
    // gets its place.
    return band.bar && band.bar->m_hWnd && !band.bar->m_hWnd->isHidden() && !(band.style & RBBS_HIDDEN);
}

int CBCGPReBar::Layout(int width)
{
    int y = 0;
    std::size_t rowStart = 0;
    while (rowStart < m_bands.size()) {
        // A row runs up to the next band that breaks onto a new line.
        std::size_t rowEnd = rowStart + 1;
        // A break on the row's first band adds nothing, and one on a hidden band still starts a
        // row.
        while (rowEnd < m_bands.size() && !(m_bands[rowEnd].style & RBBS_BREAK))
            ++rowEnd;
        int rowHeight = 0;
        for (std::size_t i = rowStart; i < rowEnd; ++i) {
            if (Shown(m_bands[i]))
                rowHeight = std::max(rowHeight, m_bands[i].cyMinChild);
        }
        int x = 0;
        // rowEnd means that no band of the row is shown.
        std::size_t lastShown = rowEnd;
        for (std::size_t i = rowStart; i < rowEnd; ++i) {
            if (Shown(m_bands[i]))
                lastShown = i;
        }
        for (std::size_t i = rowStart; i < rowEnd; ++i) {
            Band& band = m_bands[i];
            if (!Shown(band)) {
                band.rect = CRect();
                if (band.label)
                    band.label->hide();
                continue;
            }
            const int header = kGripper + (band.label ? band.label->sizeHint().width() + 4 : 0);
            // With width 500 and cx of 200 and 100, the first band spans 0 to 200 and the last
            // stretches to 500; a cx below the header plus the minimum child width is raised to
            // it.
            int bandWidth = std::max(band.cx, header + band.cxMinChild);
            if (i == lastShown)
                bandWidth = std::max(bandWidth, width - x);
            band.rect = CRect(x, y, x + bandWidth, y + rowHeight + 2 * kRowPadding);
            if (band.label) {
                band.label->setGeometry(x + kGripper, y + kRowPadding, header - kGripper, rowHeight);
                band.label->show();
            }
            band.bar->m_hWnd->setGeometry(x + header, y + kRowPadding, std::max(bandWidth - header, 0), rowHeight);
            x += bandWidth;
        }
        // A row with nothing shown takes no height, not even the padding; one 26 high takes 30.
        if (rowHeight > 0)
            y += rowHeight + 2 * kRowPadding;
        rowStart = rowEnd;
    }
    return y;
}

void CBCGPReBar::RecalcBands()
{
    if (!m_hWnd)
        return;
    const int height = Layout(m_hWnd->width());
    if (height != m_height) {
        // Stored before the call: RecalcLayout can resize this bar and come back through OnSize,
        // and the equal height then ends the round.
        m_height = height;
        if (CFrameWnd* frame = GetDockingFrame())
            frame->RecalcLayout();
    }
}

CSize CBCGPReBar::CalcFixedLayout(BOOL, BOOL)
{
    // Asking for the size also moves the children, at the width the window has now; both arguments
    // are ignored.
    return CSize(m_hWnd ? m_hWnd->width() : 0, Layout(m_hWnd ? m_hWnd->width() : 0));
}

void CBCGPReBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    RecalcBands();
}
