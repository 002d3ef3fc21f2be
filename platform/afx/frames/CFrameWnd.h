/*
 * Defines the frame window, the context that tells it which view to build, and the record that
 * saves and restores its position. A caller creates the frame with LoadFrame or Create and then
 * runs InitialUpdateFrame, which picks the active view, updates the views and can show the frame.
 * Derived frames fill the pane differently by overriding OnCreateClient, and send commands
 * elsewhere through OnCmdMsg.
 */
#pragma once
// A frame: lays out its control bars and its client pane, keeps the active view and
// routes commands view → frame → application.

#include <vector>

#include "afx/frames/CControlBar.h"
#include "afx/window/CWnd.h"

class CDocTemplate;
class CDocument;
class CView;

// Without this style OnUpdateFrameTitle leaves the caption alone.
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;

// Travels by pointer from the template through the frame's creation to the view's. CreateNewFrame
// keeps it on the stack, so the pointer must not be held after LoadFrame returns.
struct CCreateContext {
    // When null, the frame's own OnCreateClient makes no view and still succeeds.
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

// The normal rectangle is the one to restore to, also when showCmd says maximized or minimized.
// CFrameWnd neither fills nor reads the two points.
struct WINDOWPLACEMENT {
    UINT length = sizeof(WINDOWPLACEMENT);
    UINT flags = 0;
    UINT showCmd = 0;
    POINT ptMinPosition{};
    POINT ptMaxPosition{};
    RECT rcNormalPosition{};
};

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    static const CRect rectDefault;

    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd = nullptr,
                           CCreateContext* pContext = nullptr);
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
                DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

    BOOL IsFrameWnd() const override { return TRUE; }
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    virtual void ActivateFrame(int nCmdShow = -1);
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    // CMDIFrameWnd returns its active child here instead, so the result need not be the frame that
    // was asked.
    virtual CFrameWnd* GetActiveFrame() { return this; }

    // Control bars.
    void EnableDocking(DWORD dwDockStyle);
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);

    BOOL GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl);
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE,
                                  BOOL bOnlyPerm = FALSE);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    BOOL m_bAutoMenuEnable = TRUE;
    // While null, keys go straight to the base class's handling.
    HACCEL m_hAccelTable = nullptr;
    UINT m_nIDHelp = 0;

protected:
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    void PostNcDestroy() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnClose();

    DECLARE_MESSAGE_MAP()

    CView* m_pViewActive = nullptr;
    DWORD m_dwDockStyle = 0;
    // The bars are not owned. RecalcLayout uses each pointer, so a bar must be removed before it
    // is deleted.
    std::vector<CControlBar*> m_controlBars;
    // TRUE only while RecalcLayout runs.
    BOOL m_bInRecalcLayout = FALSE;
};
