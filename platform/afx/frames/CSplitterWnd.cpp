/*
 * Lays out panes in a QSplitter along a single axis. CreateStatic fixes the grid and sizes the
 * vectors, CreateView then puts a view into its slot, and ApplySizes turns the stored ideal sizes
 * into splitter sizes. SetColumnInfo and SetRowInfo only store their values, so RecalcLayout must
 * follow before they show. Panes are looked up by control ID, and the active one is whichever pane
 * is the parent frame's active view.
 */
#include "afx/frames/CSplitterWnd.h"

#include <QSplitter>
#include <numeric>

#include "afx/frames/CFrameWnd.h"
#include "afx/frames/CView.h"

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)
IMPLEMENT_DYNAMIC(CBCGPSplitterWnd, CSplitterWnd)

namespace {

QSplitter* SplitterOf(HWND hWnd)
{
    return qobject_cast<QSplitter*>(hWnd);
}

}  // namespace

CSplitterWnd::CSplitterWnd() = default;

QWidget* CSplitterWnd::CreateWidget(const CREATESTRUCT&, QWidget* parent)
{
    // Depends on the counts CreateStatic stored before calling Create; a 1 by 1 grid comes out
    // horizontal.
    auto* splitter = new QSplitter(m_nRows > 1 && m_nCols == 1 ? Qt::Vertical : Qt::Horizontal, parent);
    splitter->setChildrenCollapsible(true);
    splitter->setHandleWidth(4);
    return splitter;
}

BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID)
{
    // Panes stand in one row or one column.
    if (!pParentWnd || nRows < 1 || nCols < 1 || (nRows > 1 && nCols > 1))
        return FALSE;
    m_nRows = nRows;
    m_nCols = nCols;
    const int panes = std::max(nRows, nCols);
    // -1 stands for no ideal size yet; ApplySizes raises it to 0, except for the last pane, whose
    // size is computed.
    m_ideal.assign(static_cast<std::size_t>(panes), -1);
    m_minimum.assign(static_cast<std::size_t>(panes), 0);
    CRect client;
    pParentWnd->GetClientRect(&client);
    return Create(nullptr, nullptr, dwStyle, client, pParentWnd, nID);
}

BOOL CSplitterWnd::CreateView(int row, int col, const CRuntimeClass* pViewClass, SIZE sizeInit,
                              CCreateContext* pContext)
{
    QSplitter* splitter = SplitterOf(m_hWnd);
    if (!splitter || !pViewClass || row < 0 || col < 0 || row >= m_nRows || col >= m_nCols)
        return FALSE;
    CObject* object = pViewClass->CreateObject();
    // The cast is also null when CreateObject gave null, and deleting null does nothing.
    auto* view = dynamic_cast<CWnd*>(object);
    if (!view) {
        delete object;
        return FALSE;
    }
    const RECT rect{0, 0, sizeInit.cx, sizeInit.cy};
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, this, static_cast<UINT>(IdFromRowCol(row, col)),
                      pContext))
        return FALSE;
    const int index = PaneIndex(row, col);
    // Create panes in ascending order: QSplitter appends a widget whose index lies past its count,
    // while m_ideal and m_minimum are read by splitter position.
    splitter->insertWidget(index, view->m_hWnd);
    splitter->setCollapsible(index, true);
    m_ideal[static_cast<std::size_t>(index)] = m_nCols > 1 ? sizeInit.cx : sizeInit.cy;
    ApplySizes();
    return TRUE;
}

int CSplitterWnd::IdFromRowCol(int row, int col) const
{
    // Row 0, column 2 gives the first ID plus 2, and row 2, column 0 gives it plus 32. The IDs
    // stay distinct while there are at most 16 columns.
    return static_cast<int>(AFX_IDW_PANE_FIRST) + row * 16 + col;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    return GetDlgItem(IdFromRowCol(row, col));
}

void CSplitterWnd::SetActivePane(int row, int col, CWnd* pWnd)
{
    CWnd* pane = pWnd ? pWnd : GetPane(row, col);
    if (!pane)
        return;
    // A pane that is not a CView leaves the frame's active view unchanged and only takes the
    // focus.
    if (CFrameWnd* frame = GetParentFrame()) {
        if (auto* view = dynamic_cast<CView*>(pane))
            frame->SetActiveView(view);
    }
    pane->SetFocus();
}

CWnd* CSplitterWnd::GetActivePane(int* pRow, int* pCol)
{
    CFrameWnd* frame = GetParentFrame();
    CWnd* active = frame ? frame->GetActiveView() : nullptr;
    for (int r = 0; r < m_nRows; ++r) {
        for (int c = 0; c < m_nCols; ++c) {
            if (GetPane(r, c) == active) {
                if (pRow)
                    *pRow = r;
                if (pCol)
                    *pCol = c;
                return active;
            }
        }
    }
    return nullptr;
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const
{
    cxCur = 0;
    cxMin = 0;
    QSplitter* splitter = SplitterOf(m_hWnd);
    // Bounded by the splitter's own count, which is below m_nCols until every pane has been
    // created. A splitter with one column reports 0 for both values.
    if (!splitter || m_nCols <= 1 || col < 0 || col >= splitter->count())
        return;
    cxCur = splitter->sizes().value(col);
    cxMin = m_minimum[static_cast<std::size_t>(col)];
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin)
{
    if (col < 0 || col >= m_nCols || m_nCols <= 1)
        return;
    m_ideal[static_cast<std::size_t>(col)] = cxIdeal;
    m_minimum[static_cast<std::size_t>(col)] = cxMin;
}

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const
{
    cyCur = 0;
    cyMin = 0;
    QSplitter* splitter = SplitterOf(m_hWnd);
    if (!splitter || m_nRows <= 1 || row < 0 || row >= splitter->count())
        return;
    cyCur = splitter->sizes().value(row);
    cyMin = m_minimum[static_cast<std::size_t>(row)];
}

void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin)
{
    if (row < 0 || row >= m_nRows || m_nRows <= 1)
        return;
    m_ideal[static_cast<std::size_t>(row)] = cyIdeal;
    m_minimum[static_cast<std::size_t>(row)] = cyMin;
}

void CSplitterWnd::RecalcLayout()
{
    ApplySizes();
}

void CSplitterWnd::ApplySizes()
{
    QSplitter* splitter = SplitterOf(m_hWnd);
    if (!splitter || splitter->count() == 0)
        return;
    const int total = splitter->orientation() == Qt::Horizontal ? splitter->width() : splitter->height();
    QList<int> sizes;
    int used = 0;
    for (int i = 0; i < splitter->count(); ++i) {
        const bool last = i == splitter->count() - 1;
        int size = m_ideal[static_cast<std::size_t>(i)];
        // The last pane ignores its ideal size and fills the rest: with a width of 1000, ideals of
        // 200 and 300 and two handles of 4, the third pane gets 1000 - 500 - 8 = 492.
        if (last)
            size = std::max(0, total - used - splitter->handleWidth() * (splitter->count() - 1));
        size = std::max(size, 0);
        sizes.append(size);
        used += size;
    }
    splitter->setSizes(sizes);
}
