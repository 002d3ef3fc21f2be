/*
 * Ties a child window to a document and a frame. On creation the view registers with the document
 * named in the creation context, and its destructor takes it out again; clicks and window
 * destruction keep the frame's active view current. Painting and printing both reach OnDraw by
 * default, while the initial-update message ends in OnUpdate, which repaints.
 */
#include "afx/frames/CView.h"

#include <string>

#include "afx/dialogs/MessageBox.h"
#include "afx/frames/CDocument.h"
#include "afx/frames/CFrameWnd.h"
#include "afx/frames/Printing.h"
#include "afx/gdi/CPaintDC.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_LBUTTONDOWN()
ON_WM_PAINT()
ON_MESSAGE(WM_INITIALUPDATE, &CView::OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::CView() = default;

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CHILD;
    return TRUE;
}

int CView::OnCreate(LPCREATESTRUCT lpcs)
{
    // A failed base creation returns before the document hears of the view.
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // lpCreateParams must be null or point to a CCreateContext, since the cast cannot check it.
    auto* context = lpcs ? static_cast<CCreateContext*>(lpcs->lpCreateParams) : nullptr;
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy()
{
    // Without this the frame would keep pointing at a view that PostNcDestroy is about to delete.
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == this)
        frame->SetActiveView(nullptr, FALSE);
    CWnd::OnDestroy();
}

void CView::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Clicking a view makes it the frame's active view, as a mouse activation does.
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() != this)
        frame->SetActiveView(this);
    CWnd::OnLButtonDown(nFlags, point);
}

void CView::PostNcDestroy()
{
    // Views must therefore be allocated with new, and nothing may touch the object after this
    // call.
    delete this;
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*)
{
    // The default ignores the hint and redraws everything; an override can use it to redraw less.
    Invalidate(TRUE);
}

void CView::OnActivateView(BOOL, CView*, CView*) {}

void CView::OnDraw(CDC*) {}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

void CView::OnPrepareDC(CDC*, CPrintInfo*) {}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* pDC, CPrintInfo*)
{
    OnDraw(pDC);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    return afx::DoPreparePrinting(pInfo);
}

BOOL CView::OnFilePrint()
{
    afx::PrintCallbacks callbacks;
    // The lambdas call the virtual methods, so a derived view's overrides run. Capturing this is
    // enough because PrintDocument calls them before it returns.
    callbacks.preparePrinting = [this](CPrintInfo* info) { return OnPreparePrinting(info); };
    callbacks.beginPrinting = [this](CDC* dc, CPrintInfo* info) { OnBeginPrinting(dc, info); };
    callbacks.prepareDC = [this](CDC* dc, CPrintInfo* info) { OnPrepareDC(dc, info); };
    callbacks.print = [this](CDC* dc, CPrintInfo* info) { OnPrint(dc, info); };
    callbacks.endPrinting = [this](CDC* dc, CPrintInfo* info) { OnEndPrinting(dc, info); };
    CString title;
    if (CFrameWnd* frame = GetParentFrame())
        frame->GetWindowText(title);
    std::string fileProblem;
    const BOOL printed = afx::PrintDocument(callbacks, title, &fileProblem);
    // A cancelled dialog or a printer that fails to start leaves fileProblem empty, so FALSE is
    // returned without a message.
    if (!fileProblem.empty())
        AfxMessageBox(fileProblem.c_str(), MB_ICONSTOP);
    return printed;
}
