/*
 * Shows a row of text panes, keeping a QLabel for each one next to its id, style and width.
 * SetIndicators builds the row and needs the widget that Create makes, because the labels are its
 * children; the calls that take an index then work on that row. Layout is the one place that
 * positions the labels, so changes of width or style and resizes of the bar end there.
 */
#include "afx/frames/CBCGPStatusBar.h"

#include <QFrame>
#include <QLabel>
#include <QWidget>

#include "afx/frames/CFrameWnd.h"
#include "afx/resources/ResourceRegistry.h"

IMPLEMENT_DYNAMIC(CBCGPStatusBar, CControlBar)
IMPLEMENT_DYNAMIC(CStatusBar, CBCGPStatusBar)

BEGIN_MESSAGE_MAP(CBCGPStatusBar, CControlBar)
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {
constexpr int kHeight = 22;
}

CBCGPStatusBar::CBCGPStatusBar() = default;

BOOL CBCGPStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (!pParentWnd)
        return FALSE;
    // Without an alignment bit the bar goes to the bottom edge; the other style bits are not kept
    // here.
    m_dwStyle = (dwStyle & CBRS_ALIGN_ANY) ? dwStyle & CBRS_ALIGN_ANY : CBRS_BOTTOM;
    if (!CWnd::CreateEx(0, nullptr, nullptr, (dwStyle & (WS_CHILD | WS_VISIBLE)) | WS_CHILD, CRect(0, 0, 100, kHeight),
                        pParentWnd, nID))
        return FALSE;
    m_hWnd->setMinimumHeight(kHeight);
    // The parent may be a plain window; only a frame takes the bar into its list of control bars.
    if (auto* frame = dynamic_cast<CFrameWnd*>(pParentWnd))
        frame->AddControlBar(this);
    return TRUE;
}

BOOL CBCGPStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    if (!m_hWnd || nIDCount < 0)
        return FALSE;
    // A pane holds a bare pointer and its label belongs to the widget, so clearing the vector
    // alone would leave the old labels on screen.
    for (Pane& pane : m_panes)
        delete pane.label;
    m_panes.clear();
    for (int i = 0; i < nIDCount; ++i) {
        Pane pane;
        // A null array gives panes with id 0, which skip the string lookup and start blank.
        pane.id = lpIDArray ? lpIDArray[i] : 0;
        auto* label = new QLabel(m_hWnd);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setTextFormat(Qt::PlainText);
        if (const std::string* text = pane.id ? afx::FindStringResource(pane.id) : nullptr)
            label->setText(QString::fromUtf8(text->c_str()));
        // Qt does not show a child added to a parent that is already visible, so it is shown here.
        label->show();
        pane.label = label;
        m_panes.push_back(pane);
    }
    Layout();
    return TRUE;
}

void CBCGPStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    Pane& pane = m_panes[static_cast<std::size_t>(nIndex)];
    pane.id = nID;
    pane.style = nStyle;
    pane.width = std::max(cxWidth, 0);
    Layout();
}

void CBCGPStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    if (nIndex < 0 || nIndex >= GetCount()) {
        nID = 0;
        nStyle = 0;
        cxWidth = 0;
        return;
    }
    const Pane& pane = m_panes[static_cast<std::size_t>(nIndex)];
    nID = pane.id;
    nStyle = pane.style;
    cxWidth = pane.width;
}

BOOL CBCGPStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    auto* label = static_cast<QLabel*>(m_panes[static_cast<std::size_t>(nIndex)].label);
    label->setText(QString::fromUtf8(lpszNewText ? lpszNewText : ""));
    if (bUpdate)
        label->repaint();
    return TRUE;
}

CString CBCGPStatusBar::GetPaneText(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return CString();
    return CString::FromQString(static_cast<QLabel*>(m_panes[static_cast<std::size_t>(nIndex)].label)->text());
}

int CBCGPStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_panes[static_cast<std::size_t>(i)].id == nIDFind)
            return i;
    }
    return -1;
}

void CBCGPStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    if (nIndex < 0 || nIndex >= GetCount()) {
        *lpRect = RECT{0, 0, 0, 0};
        return;
    }
    // QRect::right() is left + width - 1, while RECT needs the edge one past it: left 100 and
    // width 50 give 150.
    const QRect r = m_panes[static_cast<std::size_t>(nIndex)].label->geometry();
    *lpRect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

CSize CBCGPStatusBar::CalcFixedLayout(BOOL, BOOL)
{
    int width = 0;
    for (const Pane& pane : m_panes)
        width += pane.width;
    return CSize(width, kHeight);
}

void CBCGPStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    Layout();
}

void CBCGPStatusBar::Layout()
{
    if (!m_hWnd)
        return;
    // Panes keep their widths from the left; a stretching pane takes what is left over.
    const int total = m_hWnd->width();
    int fixed = 0;
    for (const Pane& pane : m_panes)
        fixed += (pane.style & SBPS_STRETCH) ? 0 : pane.width;
    int x = 0;
    for (const Pane& pane : m_panes) {
        // With a total of 500 and panes of 100 (stretching), 60 and 40, fixed is 100 and the
        // stretching pane gets 400. At a total of 150 only 50 would be left, so it keeps its own
        // 100 and the row runs past the right edge.
        const int width = (pane.style & SBPS_STRETCH) ? std::max(total - fixed, pane.width) : pane.width;
        pane.label->setGeometry(x, 1, width, kHeight - 2);
        x += width;
    }
}
