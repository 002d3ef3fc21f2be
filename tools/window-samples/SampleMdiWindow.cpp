/*
 * Builds a main MDI frame with one child frame full of fixed sample data, renders it to a picture
 * and destroys it. SaveSampleMdiWindow opens an empty document through a document template, which
 * makes the child frame; that frame adds its bars and puts the tree view and the list view in a
 * splitter. Each view creates its own control while it is being created itself, and ControlView
 * then keeps the control as large as the view.
 */
#include "SampleMdiWindow.h"

#include <QApplication>
#include <cstdio>

#include "WindowPicture.h"
#include "afx/controls/CComboBox.h"
#include "afx/controls/list/CListCtrl.h"
#include "afx/controls/list/ListViewDefs.h"
#include "afx/controls/tree/CTreeCtrl.h"
#include "afx/controls/tree/TreeViewDefs.h"
#include "afx/core/CWinApp.h"
#include "afx/frames/CBCGPMDIChildWnd.h"
#include "afx/frames/CBCGPReBar.h"
#include "afx/frames/CBCGPStatusBar.h"
#include "afx/frames/CBCGPToolBar.h"
#include "afx/frames/CDocTemplate.h"
#include "afx/frames/CDocument.h"
#include "afx/frames/CMDIFrameWnd.h"
#include "afx/frames/CSplitterWnd.h"
#include "afx/frames/CView.h"

namespace {

constexpr UINT kToolbarId = 9102;  // the example toolbar
constexpr UINT kComboId = 33154;

class SampleDocument : public CDocument {
    DECLARE_DYNCREATE(SampleDocument)
};
IMPLEMENT_DYNCREATE(SampleDocument, CDocument)

// A view that fills itself with one control.
template <typename Control>
class ControlView : public CView {
public:
    // The derived view's OnCreate creates the window; until then m_hWnd is null.
    Control m_control;

protected:
    // Replaces the provisional 100 by 100 rectangle from OnCreate with the real client area.
    void OnInitialUpdate() override
    {
        CRect client;
        GetClientRect(&client);
        m_control.MoveWindow(&client);
    }
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        CView::OnSize(nType, cx, cy);
        // A size message may come while the control has no window, and there is nothing to move
        // then.
        if (m_control.m_hWnd)
            m_control.MoveWindow(0, 0, cx, cy);
    }
};

class LayerTreeView : public ControlView<CTreeCtrl> {
    DECLARE_DYNCREATE(LayerTreeView)

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (CView::OnCreate(lpcs) == -1)
            return -1;
        if (!m_control.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_CHECKBOXES,
                              CRect(0, 0, 100, 100), this, 1))
            return -1;
        HTREEITEM cells = m_control.InsertItem("Map_1-Cell (1200)");
        m_control.SetCheck(cells, TRUE);
        for (const char* item : {"TD-SCDMA 小区", "室内小区", "宏站"})
            m_control.SetCheck(m_control.InsertItem(item, cells), TRUE);
        HTREEITEM level = m_control.InsertItem("Log_0618-PCCPCH_RSCP (dBm)");
        m_control.SetCheck(level, TRUE);
        for (const char* item : {"[-75, 0)", "[-85, -75)", "[-95, -85)", "[-105, -95)", "[-120, -105)"})
            m_control.InsertItem(item, level);
        // Expanding waits until the children are in, since an item without children cannot expand.
        m_control.Expand(cells, TVE_EXPAND);
        m_control.Expand(level, TVE_EXPAND);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
// CView is named as the base here and in the message map because ControlView declares neither a
// runtime class nor a map. So each derived view must list ON_WM_SIZE itself, or
// ControlView::OnSize is not reached.
IMPLEMENT_DYNCREATE(LayerTreeView, CView)
BEGIN_MESSAGE_MAP(LayerTreeView, CView)
ON_WM_CREATE()
ON_WM_SIZE()
END_MESSAGE_MAP()

class CellListView : public ControlView<CListCtrl> {
    DECLARE_DYNCREATE(CellListView)

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (CView::OnCreate(lpcs) == -1)
            return -1;
        if (!m_control.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, CRect(0, 0, 100, 100), this, 2))
            return -1;
        // SetCheck below relies on LVS_EX_CHECKBOXES, so the styles come before the rows.
        m_control.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
        const char* columns[] = {"小区名称", "CI", "频点", "扰码", "经度", "纬度"};
        for (int c = 0; c < 6; ++c)
            m_control.InsertColumn(c, columns[c], LVCFMT_LEFT, c == 0 ? 120 : 80);
        const char* rows[][6] = {
            {"人民广场-1", "10231", "10080", "32", "121.4737", "31.2304"},
            {"人民广场-2", "10232", "10080", "33", "121.4737", "31.2304"},
            {"南京东路-1", "10241", "10088", "40", "121.4839", "31.2381"},
            {"外滩-3", "10253", "10096", "57", "121.4903", "31.2400"},
        };
        // InsertItem fills column 0 and the inner loop columns 1 to 5. Row 2 alone stays
        // unchecked.
        for (int r = 0; r < 4; ++r) {
            m_control.InsertItem(r, rows[r][0]);
            for (int c = 1; c < 6; ++c)
                m_control.SetItemText(r, c, rows[r][c]);
            m_control.SetCheck(r, r != 2);
        }
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CellListView, CView)
BEGIN_MESSAGE_MAP(CellListView, CView)
ON_WM_CREATE()
ON_WM_SIZE()
END_MESSAGE_MAP()

class SampleChildFrame : public CBCGPMDIChildWnd {
    DECLARE_DYNCREATE(SampleChildFrame)

protected:
    // Takes the place of the default single view. The grid must exist before its panes, and the
    // first failing step makes the result FALSE. A client 1000 wide gives panes of 333 and 666.
    // Passing pContext on attaches both views to the same document.
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) override
    {
        CRect client;
        GetClientRect(&client);
        const int third = client.Width() / 3;
        return m_splitter.CreateStatic(this, 1, 2) &&
               m_splitter.CreateView(0, 0, RUNTIME_CLASS(LayerTreeView), CSize(third, client.Height()), pContext) &&
               m_splitter.CreateView(0, 1, RUNTIME_CLASS(CellListView), CSize(2 * third, client.Height()), pContext);
    }
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (CBCGPMDIChildWnd::OnCreate(lpcs) == -1)
            return -1;
        if (!m_standard.CreateEx(this) || !m_standard.LoadToolBar(kToolbarId) || !m_streams.CreateEx(this) ||
            !m_streams.LoadToolBar(kToolbarId))
            return -1;
        // The second bar carries a combo box over a widened separator.
        m_streams.SetButtonInfo(1, kComboId, TBBS_SEPARATOR, 160);
        // Read after the widening, so the combo box covers the separator's 160 units. The height
        // of 100 includes the dropped-down list.
        CRect item;
        m_streams.GetItemRect(1, &item);
        m_combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST,
                       CRect(item.left, item.top, item.left + 160, item.top + 100), &m_streams, kComboId);
        for (const char* stream : {"Log_0618_UE1", "Log_0618_Scanner"})
            m_combo.AddString(stream);
        m_combo.SetCurSel(0);
        // Both tool bars must exist before they become bands. The second band has no RBBS_BREAK,
        // so it can share the first one's row.
        if (!m_rebar.Create(this) || !m_rebar.AddBar(&m_standard, nullptr, nullptr, RBBS_GRIPPERALWAYS | RBBS_BREAK) ||
            !m_rebar.AddBar(&m_streams, "数据流", nullptr, RBBS_GRIPPERALWAYS))
            return -1;
        const UINT indicators[] = {9106, 9608};
        if (!m_status.Create(this) || !m_status.SetIndicators(indicators, 2))
            return -1;
        // Pane 0 keeps a width of 300 while pane 1 stretches over the remaining space.
        m_status.SetPaneInfo(0, 9106, SBPS_NORMAL, 300);
        m_status.SetPaneInfo(1, 9608, SBPS_STRETCH, 200);
        m_status.SetPaneText(0, "经度: 121.47370  纬度: 31.23040");
        m_status.SetPaneText(1, "当前图层: Map_1-Cell");
        // The base OnCreate ran before the bars existed, so the layout is computed again.
        RecalcLayout();
        return 0;
    }
    DECLARE_MESSAGE_MAP()

private:
    CBCGPToolBar m_standard;
    CBCGPToolBar m_streams;
    CComboBox m_combo;
    CBCGPReBar m_rebar;
    CBCGPStatusBar m_status;
    CSplitterWnd m_splitter;
};
IMPLEMENT_DYNCREATE(SampleChildFrame, CBCGPMDIChildWnd)
BEGIN_MESSAGE_MAP(SampleChildFrame, CBCGPMDIChildWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

}  // namespace

int SaveSampleMdiWindow(const char* path)
{
    CWinApp app("Halvane Quill");
    // A frame window deletes itself once destroyed, so there is no delete here and main must not
    // be used after DestroyWindow.
    auto* main = new CMDIFrameWnd;
    if (!main->Create(nullptr, "Halvane Quill", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 640)))
        return 1;
    // Set before the document is opened, because the new child frame finds its parent through it.
    app.m_pMainWnd = main;
    main->ShowWindow(SW_SHOW);
    auto* docTemplate = new CMultiDocTemplate(128, RUNTIME_CLASS(SampleDocument), RUNTIME_CLASS(SampleChildFrame),
                                              RUNTIME_CLASS(CellListView));
    app.AddDocTemplate(docTemplate);
    // A null path makes a new, empty document instead of loading one.
    CDocument* doc = docTemplate->OpenDocumentFile(nullptr, TRUE);
    if (!doc) {
        std::fprintf(stderr, "window-samples: the sample window could not be made\n");
        return 1;
    }
    doc->SetTitle("Map_1");
    POSITION pos = doc->GetFirstViewPosition();
    // Either view will do, as both have the same child frame above them.
    if (CView* view = doc->GetNextView(pos)) {
        view->GetParentFrame()->SetWindowText("Map_1");
        view->GetParentFrame()->ShowWindow(SW_SHOWMAXIMIZED);
    }
    // Lets pending layout and paint events run before the picture is taken.
    QApplication::processEvents();
    // The result is kept so that the window is destroyed whether or not writing worked.
    const int exitCode = WriteWindowPicture(*main, path);
    main->DestroyWindow();
    return exitCode;
}
