/*
 * Builds a document, its frame and its view from runtime classes and lists the documents made.
 * OpenDocumentFile sets the order: create and list the document, load the frame, which builds the
 * view from the create context, then call OnNewDocument, and run the initial update last. The list
 * and each document's m_pDocTemplate point at each other, so whichever side is destroyed first
 * clears the link.
 */
#include "afx/frames/CDocTemplate.h"

#include <algorithm>

#include "afx/core/CWinApp.h"
#include "afx/core/Constants.h"
#include "afx/frames/CDocument.h"
#include "afx/frames/CFrameWnd.h"
#include "afx/frames/CView.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                           const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{}

CDocTemplate::~CDocTemplate()
{
    for (CDocument* doc : m_docs)
        doc->m_pDocTemplate = nullptr;
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    m_docs.push_back(pDoc);
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    m_docs.erase(std::remove(m_docs.begin(), m_docs.end(), pDoc), m_docs.end());
}

POSITION CDocTemplate::GetFirstDocPosition() const
{
    // A POSITION is the list index plus one, cast to a pointer, so that null can mean the end:
    // three documents give 1, 2, 3, then null.
    return m_docs.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(1));
}

CDocument* CDocTemplate::GetNextDoc(POSITION& rPos) const
{
    const auto index = reinterpret_cast<std::uintptr_t>(rPos);
    if (index == 0 || index > m_docs.size()) {
        rPos = nullptr;
        return nullptr;
    }
    CDocument* doc = m_docs[index - 1];
    rPos = index < m_docs.size() ? reinterpret_cast<POSITION>(index + 1) : nullptr;
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    CObject* object = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
    auto* frame = dynamic_cast<CFrameWnd*>(object);
    if (!frame) {
        // The class made an object that is not a frame, or nothing at all; deleting null does
        // nothing.
        delete object;
        return nullptr;
    }
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    CWnd* parent = AfxGetMainWnd();
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, parent, &context)) {
        // A frame that failed to load has destroyed itself.
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

CDocument* CDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    if (lpszPathName)
        return nullptr;
    CObject* object = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
    auto* doc = dynamic_cast<CDocument*>(object);
    if (!doc) {
        delete object;
        return nullptr;
    }
    AddDocument(doc);
    // The frame's views hold the document from here on; without any, it goes.
    doc->m_bAutoDelete = FALSE;
    CFrameWnd* frame = CreateNewFrame(doc, nullptr);
    doc->m_bAutoDelete = TRUE;
    if (!frame) {
        // Auto-delete was off while the frame was made, so a view that came and went could not
        // delete the document. This is its one delete, and the destructor takes it off the list.
        delete doc;
        return nullptr;
    }
    if (!doc->OnNewDocument()) {
        // No delete here: auto-delete is on again, so the document goes when RemoveView takes its
        // last view.
        frame->DestroyWindow();
        return nullptr;
    }
    InitialUpdateFrame(frame, doc, bMakeVisible);
    return doc;
}
