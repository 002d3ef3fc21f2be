#pragma once
// A document: a title, its views, and a modified flag.

#include <vector>

#include "afx/core/CCmdTarget.h"
#include "afx/core/CString.h"

class CDocTemplate;
class CView;

class CDocument : public CCmdTarget {
    DECLARE_DYNCREATE(CDocument)
public:
    CDocument() = default;
    ~CDocument() override;

    virtual void SetTitle(LPCTSTR lpszTitle);
    const CString& GetTitle() const { return m_strTitle; }
    virtual BOOL OnNewDocument();
    // Closes every frame showing the document, then deletes it when it is auto-deleted.
    virtual void OnCloseDocument();

    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& rPosition) const;
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);

    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }
    BOOL IsModified() const { return m_bModified; }

    CDocTemplate* m_pDocTemplate = nullptr;
    BOOL m_bAutoDelete = TRUE;

protected:
    CString m_strTitle;
    BOOL m_bModified = FALSE;
    std::vector<CView*> m_views;
};
