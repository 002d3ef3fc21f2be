/*
 * Keeps the views of one document and ties its life to them. AddView and RemoveView change the
 * list and the view's back pointer together, and removing the last view deletes the document while
 * m_bAutoDelete is set. OnCloseDocument works from the other end, destroying the frames that hold
 * the views.
 */
#include "afx/frames/CDocument.h"

#include <algorithm>

#include "afx/frames/CDocTemplate.h"
#include "afx/frames/CFrameWnd.h"
#include "afx/frames/CView.h"

IMPLEMENT_DYNCREATE(CDocument, CCmdTarget)

CDocument::~CDocument()
{
    for (CView* view : m_views)
        view->m_pDocument = nullptr;
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle ? lpszTitle : "";
}

BOOL CDocument::OnNewDocument()
{
    m_bModified = FALSE;
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // Destroying the last view would delete the document under us: hold it until the end.
    const BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    // Frames are gathered before any is destroyed, because losing views changes m_views and would
    // break a loop over it. Each is listed once, as a splitter can put two views in one frame.
    std::vector<CFrameWnd*> frames;
    for (CView* view : m_views) {
        if (CFrameWnd* frame = view->GetParentFrame();
            frame && std::find(frames.begin(), frames.end(), frame) == frames.end())
            frames.push_back(frame);
    }
    for (CFrameWnd* frame : frames)
        frame->DestroyWindow();
    m_bAutoDelete = autoDelete;
    if (m_bAutoDelete)
        delete this;
}

POSITION CDocument::GetFirstViewPosition() const
{
    return m_views.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(1));
}

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    const auto index = reinterpret_cast<std::uintptr_t>(rPosition);
    if (index == 0 || index > m_views.size()) {
        rPosition = nullptr;
        return nullptr;
    }
    // Removing a view during a walk shifts the rest: with A, B, C and position 2 next, removing A
    // makes 2 mean C, and B is skipped.
    CView* view = m_views[index - 1];
    rPosition = index < m_views.size() ? reinterpret_cast<POSITION>(index + 1) : nullptr;
    return view;
}

void CDocument::AddView(CView* pView)
{
    if (std::find(m_views.begin(), m_views.end(), pView) == m_views.end()) {
        m_views.push_back(pView);
        pView->m_pDocument = this;
    }
}

void CDocument::RemoveView(CView* pView)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), pView), m_views.end());
    pView->m_pDocument = nullptr;
    // The document may be gone when this returns, so the caller must not touch it again.
    if (m_views.empty() && m_bAutoDelete)
        delete this;
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    for (CView* view : m_views) {
        if (view != pSender)
            view->OnUpdate(pSender, lHint, pHint);
    }
}
