/*
 * Declares the base window class and the macros that fill its message maps. A message enters
 * through SendMessage or PostMessage and runs WindowProc, which offers it to OnWndMsg and falls
 * back to DefWindowProc when nothing takes it. OnWndMsg gives WM_COMMAND and WM_NOTIFY to
 * OnCommand and OnNotify and looks up the rest in the message map, where the ON_WM_ entries unpack
 * wParam and lParam into typed handler arguments. A handler calls Default() to add the default
 * processing to its own. m_hWnd ties the object to its widget and is null while there is none,
 * which the sending, text and child-lookup methods test for first.
 */
#pragma once
// A window: the framework object over one QWidget.
//
// The widget keeps the state (text, geometry, visibility, control id, style bits), so
// any number of CWnd views of the same widget agree. Qt events reach the window as
// messages through its message map; a message with no handler, or whose handler calls
// Default(), gets Qt's own handling. Messages sent with SendMessage run the same map.

#include <map>
#include <memory>

#include "afx/core/CCmdTarget.h"
#include "afx/core/CString.h"
#include "afx/core/Constants.h"
#include "afx/core/Point.h"

// Only pointers and references to these types appear below, so declarations are enough and their
// headers stay out of each file that includes this one.
class CDataExchange;
class CDC;
class CFont;
class CFrameWnd;
class CMenu;
namespace afx {
class WindowTimer;
}

class CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)
public:
    CWnd();
    // Must be defined where WindowEventBridge and WindowTimer are complete types: the unique_ptr
    // members cannot delete a class that is only declared, as both are here.
    ~CWnd() override;
    // Message handling identifies a window by its address (Default() compares the current
    // message's window with this), and the bridge and timers have a single owner, so a copy would
    // have no consistent meaning.
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // The handle is the QWidget pointer itself; GetWidget returns it unconverted. While it is
    // null, SendMessage gives 0, PostMessage gives FALSE and GetDlgItem gives null.
    HWND m_hWnd = nullptr;

    // Z-order positions for SetWindowPos.
    static const CWnd wndTop;
    // These positions are CWnd objects rather than handles because SetWindowPos takes its
    // insert-after argument as a const CWnd*; pass their address.
    static const CWnd wndBottom;
    static const CWnd wndTopMost;
    static const CWnd wndNoTopMost;
    // Gives null for a window object that has no widget, so the result can be tested before use.
    HWND GetSafeHwnd() const { return m_hWnd; }
    // Lets a CWnd object stand where an HWND is expected. A CWnd pointer does not convert this
    // way; use m_hWnd or GetSafeHwnd for that.
    operator HWND() const { return m_hWnd; }

    // The permanent window object of a widget, or a temporary plain CWnd made for it
    // (owned by the framework, alive as long as the widget). Null for a null handle.
    static CWnd* FromHandle(HWND hWnd);
    // Never makes a temporary window, so a null result means the widget has no permanent object.
    // Message routing depends on this: a posted message is then dropped, a notification is not
    // reflected, and the pre-translate walk passes over the widget.
    static CWnd* FromHandlePermanent(HWND hWnd);

    // Creation and attachment.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, void* pContext = nullptr);
    virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                          const RECT& rect, CWnd* pParentWnd, UINT nID, void* lpParam = nullptr);
    // The default processing of WM_CLOSE calls this, so an override also takes effect when the
    // window is closed by a message.
    virtual BOOL DestroyWindow();
    BOOL Attach(HWND hWnd);
    HWND Detach();
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();

    // Identity and style.
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int nID);
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);

    // Children.
    CWnd* GetDlgItem(int nID) const;
    // Does nothing when no child has the id.
    void SetDlgItemText(int nID, LPCTSTR lpszString);
    // Returns the length of the text. A missing control gives an empty rString and 0, not the
    // string's earlier content.
    int GetDlgItemText(int nID, CString& rString) const;
    // bSigned decides how the bits of nValue are read: -5 passed as a UINT is written as -5 when
    // it is TRUE and as 4294967291 when it is FALSE.
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
    // Returns 0 both for the text "0" and for text that is no number or a missing control; only
    // lpTrans tells these apart.
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    // The ids of a group must form one unbroken range that holds no unrelated checkable control,
    // because each id from first to last is set.
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
    // Returns 0 when none is checked, so 0 cannot serve as the id of a button in the group.
    int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const;
    // A missing control gives 0, the same as a control that answers 0; call GetDlgItem first where
    // the difference matters.
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // Text.
    void SetWindowText(LPCTSTR lpszString);
    // nMaxCount includes the terminating zero, so a buffer sized from GetWindowTextLength needs
    // one more element than that length.
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;

    // Visibility and state.
    BOOL ShowWindow(int nCmdShow);
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL IsWindowVisible() const;
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    void BringWindowToTop();
    void CenterWindow(CWnd* pAlternateOwner = nullptr);

    // Geometry. Client coordinates are the widget's own; window rectangles are in
    // screen coordinates, as are the conversions' screen sides.
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void GetClientRect(LPRECT lpRect) const;
    void GetWindowRect(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;

    // Focus and painting.
    CWnd* SetFocus();
    static CWnd* GetFocus();
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void UpdateWindow();
    void SetRedraw(BOOL bRedraw = TRUE);
    CWnd* SetCapture();

    // Family.
    CWnd* GetParent() const;
    CWnd* SetParent(CWnd* pWndNewParent);
    // An owner given to SetOwner wins over the parent. Without one, or after SetOwner(nullptr),
    // the answer follows the current parent.
    CWnd* GetOwner() const { return m_pOwner ? m_pOwner : GetParent(); }
    // Keeps a bare pointer and does not extend the owner's life, so reset it before the owner is
    // deleted if GetOwner may still be called.
    void SetOwner(CWnd* pOwnerWnd) { m_pOwner = pOwnerWnd; }
    CFrameWnd* GetParentFrame() const;
    CFrameWnd* GetTopLevelFrame() const;
    CWnd* GetTopLevelParent() const;
    BOOL IsChild(const CWnd* pWnd) const;
    static CWnd* WindowFromPoint(POINT point);
    // Tells frames from other windows without a cast; a class that does not override it counts as
    // no frame.
    virtual BOOL IsFrameWnd() const { return FALSE; }

    // Timers deliver WM_TIMER (OnTimer) unless a callback is given.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);

    // Messages.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Queues the message even when called on the widget's own thread, and TRUE means queued, not
    // handled. wParam and lParam are kept as plain values, so whatever they point to must still
    // exist when the event loop gets to the message; a pointer to a local variable would dangle.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Sees each sent or posted message before the message map does. An override that does not call
    // the base version cuts off both the handlers and the default processing.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // TRUE means the message was taken and DefWindowProc is not run for it. pResult may be null
    // when the caller does not need the result.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Reached in two ways: from WindowProc when no handler took the message, and from Default()
    // inside a handler.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // TRUE means the message is used up and ends the walk, so the parents further up are not
    // asked.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Offers a message to this window and then to each parent up to the top-level window.
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);

    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = 0);

    // A DC on the window, valid until ReleaseDC; the clipboard opened for this window.
    CDC* GetDC();
    int ReleaseDC(CDC* pDC);
    BOOL OpenClipboard();

    // Dialog data exchange: runs DoDataExchange; FALSE when a value failed (defined with CDataExchange).
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // The widget behind the window (platform code only).
    QWidget* GetWidget() const { return m_hWnd; }

protected:
    // Runs the default processing of the message being handled: Qt's own handling for
    // messages that came from Qt events, DefWindowProc for sent messages.
    LRESULT Default();

    // Empty here, so UpdateData has no values to move until a derived class overrides it.
    virtual void DoDataExchange(CDataExchange*) {}
    // wParam holds the command id in its low word and the notification code in its high word;
    // lParam is the control's widget, or null for a menu or accelerator. Returning TRUE ends the
    // routing.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // lParam points to an NMHDR, and a null one gives FALSE. For a message map entry *pResult is
    // written only when the entry handled the notification, so set it before the call.
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // A notification reflected back to the control that sent it; TRUE when handled.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Looks the notification up in the control's own message map under a shifted message number.
    // It runs on the control, not on the parent.
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    // Receives the creation data by non-const reference while CreateWidget gets it const, so
    // changes to style or size belong here.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Makes the widget for Create; controls override it to make their own kind.
    virtual QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent);
    virtual void PreSubclassWindow() {}
    // Called once the window is gone; windows that own themselves delete themselves here.
    virtual void PostNcDestroy() {}

    // The handlers from here on have matching ON_WM_ entries at the end of the file. Dispatch goes
    // through those entries, so a derived class must both declare the handler and list the entry;
    // a declaration alone is not called. Default() works on the message as it arrived, so changing
    // an argument before calling the base handler does not change what the default processing
    // sees.
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    // Calling this base version destroys the window. An override that wants to keep the window
    // open, for instance after the user cancels, must return without calling it.
    afx_msg void OnClose();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);

    DECLARE_MESSAGE_MAP()

private:
    // Friendship opens the private attach and destroy steps below to these two types; derived
    // windows cannot call them.
    friend class WindowEventBridge;
    friend struct WindowRegistry;

    void AttachWidget(QWidget* widget, bool ownsWidget);
    void WidgetDestroyed();
    void FinishDestroy();

    CWnd* m_pOwner = nullptr;
    bool m_ownsWidget = false;  // created by Create: the window deletes the widget
    bool m_temporary = false;  // made by FromHandle for a widget without a window object
    bool m_destroying = false;
    std::unique_ptr<class WindowEventBridge> m_bridge;
    // Keyed by timer id, so one window holds at most one timer per id. Erasing an entry deletes
    // its timer object.
    std::map<UINT_PTR, std::unique_ptr<afx::WindowTimer>> m_timers;
};

// ---- standard window messages in message maps --------------------------------------------
#define ON_WM_CREATE()                                                                                                 \
    {                                                                                                                  \
        WM_CREATE, 0, 0, 0,                                                                                            \
            AFX_THUNK(call.result = self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(call.lParam)); return true;)       \
    }                                                                                                                  \
    ,
// Each entry starts with the message and zeros, since a window message has neither a notification
// code nor a control id; OnWndMsg looks it up with zeros too. The thunk returns true, so the
// default processing runs only if the handler asks for it, and a void handler leaves the message
// result at 0. The trailing comma lets entries follow one another without separators.
#define ON_WM_DESTROY()                                                                                                \
    {                                                                                                                  \
        WM_DESTROY, 0, 0, 0, AFX_THUNK(self->OnDestroy(); return true;)                                                \
    }                                                                                                                  \
    ,
#define ON_WM_CLOSE()                                                                                                  \
    {                                                                                                                  \
        WM_CLOSE, 0, 0, 0, AFX_THUNK(self->OnClose(); return true;)                                                    \
    }                                                                                                                  \
    ,
// The width is the low half of lParam and the height the high half: 0x01E00280 gives cx 640 and cy
// 480.
#define ON_WM_SIZE()                                                                                                   \
    {                                                                                                                  \
        WM_SIZE, 0, 0, 0,                                                                                              \
            AFX_THUNK(                                                                                                 \
                self->OnSize(static_cast<UINT>(call.wParam), GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam));    \
                return true;)                                                                                          \
    }                                                                                                                  \
    ,
// GET_X_LPARAM and GET_Y_LPARAM keep the sign, which positions left of or above the origin need: a
// low half of 0xFFF6 gives -10, where LOWORD would give 65526.
#define ON_WM_MOVE()                                                                                                   \
    {                                                                                                                  \
        WM_MOVE, 0, 0, 0, AFX_THUNK(self->OnMove(GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam)); return true;)  \
    }                                                                                                                  \
    ,
#define ON_WM_SHOWWINDOW()                                                                                             \
    {                                                                                                                  \
        WM_SHOWWINDOW, 0, 0, 0,                                                                                        \
            AFX_THUNK(self->OnShowWindow(static_cast<BOOL>(call.wParam), static_cast<UINT>(call.lParam));              \
                      return true;)                                                                                    \
    }                                                                                                                  \
    ,
// One handler serves all the window's timers that have no callback; compare nIDEvent with the id
// passed to SetTimer.
#define ON_WM_TIMER()                                                                                                  \
    {                                                                                                                  \
        WM_TIMER, 0, 0, 0, AFX_THUNK(self->OnTimer(static_cast<UINT_PTR>(call.wParam)); return true;)                  \
    }                                                                                                                  \
    ,
#define ON_WM_PAINT()                                                                                                  \
    {                                                                                                                  \
        WM_PAINT, 0, 0, 0, AFX_THUNK(self->OnPaint(); return true;)                                                    \
    }                                                                                                                  \
    ,
// wParam carries a pointer to a CDC object, not a raw device handle, so code that sends this
// message itself must pass a CDC*. The handler's return value becomes the message result.
#define ON_WM_ERASEBKGND()                                                                                             \
    {                                                                                                                  \
        WM_ERASEBKGND, 0, 0, 0,                                                                                        \
            AFX_THUNK(call.result = self->OnEraseBkgnd(reinterpret_cast<CDC*>(call.wParam)); return true;)             \
    }                                                                                                                  \
    ,
// FromHandle rather than FromHandlePermanent, so the handler gets an object even for a widget that
// has no window object of its own. The argument is null when wParam is null, so handlers must test
// it.
#define ON_WM_SETFOCUS()                                                                                               \
    {                                                                                                                  \
        WM_SETFOCUS, 0, 0, 0,                                                                                          \
            AFX_THUNK(self->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam))); return true;)           \
    }                                                                                                                  \
    ,
// Here wParam names the window that gains the focus, the opposite of WM_SETFOCUS; it too can be
// null or a temporary window.
#define ON_WM_KILLFOCUS()                                                                                              \
    {                                                                                                                  \
        WM_KILLFOCUS, 0, 0, 0,                                                                                         \
            AFX_THUNK(self->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam))); return true;)          \
    }                                                                                                                  \
    ,
// lParam packs the hit test in its low word and the mouse message in its high word: 0x02000001
// gives hit test 1 and message 0x0200. The cast to an unsigned type keeps the split from working
// on a signed value.
#define ON_WM_SETCURSOR()                                                                                              \
    {                                                                                                                  \
        WM_SETCURSOR, 0, 0, 0,                                                                                         \
            AFX_THUNK(call.result = self->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam)),           \
                                                      LOWORD(static_cast<std::uintptr_t>(call.lParam)),                \
                                                      HIWORD(static_cast<std::uintptr_t>(call.lParam)));               \
                      return true;)                                                                                    \
    }                                                                                                                  \
    ,
// Shared by the mouse messages whose wParam is only flags and whose handler returns nothing. fn is
// pasted after self->, so it must name a member taking a UINT and a CPoint.
#define AFX_ON_MOUSE(msg, fn)                                                                                          \
    {                                                                                                                  \
        msg, 0, 0, 0,                                                                                                  \
            AFX_THUNK(self->fn(static_cast<UINT>(call.wParam),                                                         \
                               CPoint(GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam)));                          \
                      return true;)                                                                                    \
    }                                                                                                                  \
    ,
// The handler name is fixed by the macro, so a class must use exactly this name; the same goes for
// the other entries.
#define ON_WM_MOUSEMOVE() AFX_ON_MOUSE(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_ON_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_ON_MOUSE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_ON_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_ON_MOUSE(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_ON_MOUSE(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_ON_MOUSE(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_ON_MOUSE(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_ON_MOUSE(WM_MBUTTONUP, OnMButtonUp)
// Written out separately because wParam holds two values and the handler returns a result. The
// cast to short restores the wheel direction: wParam 0xFF880004 gives flags 4 and zDelta -120,
// where the bare high word would be 65416.
#define ON_WM_MOUSEWHEEL()                                                                                             \
    {                                                                                                                  \
        WM_MOUSEWHEEL, 0, 0, 0,                                                                                        \
            AFX_THUNK(call.result = self->OnMouseWheel(LOWORD(call.wParam), static_cast<short>(HIWORD(call.wParam)),   \
                                                       CPoint(GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam)));  \
                      return true;)                                                                                    \
    }                                                                                                                  \
    ,
// lParam splits into repeat count and flags: 0x00010003 gives nRepCnt 3 and nFlags 1. Code that
// sends a key message with lParam 0 therefore reports a repeat count of 0.
#define AFX_ON_KEY(msg, fn)                                                                                            \
    {                                                                                                                  \
        msg, 0, 0, 0,                                                                                                  \
            AFX_THUNK(self->fn(static_cast<UINT>(call.wParam), LOWORD(static_cast<std::uintptr_t>(call.lParam)),       \
                               HIWORD(static_cast<std::uintptr_t>(call.lParam)));                                      \
                      return true;)                                                                                    \
    }                                                                                                                  \
    ,
#define ON_WM_KEYDOWN() AFX_ON_KEY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_ON_KEY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() AFX_ON_KEY(WM_CHAR, OnChar)
// pWnd comes from wParam and need not be the window whose handler runs; it is null if the sender
// gave no widget.
#define ON_WM_CONTEXTMENU()                                                                                            \
    {                                                                                                                  \
        WM_CONTEXTMENU, 0, 0, 0,                                                                                       \
            AFX_THUNK(self->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam)),                       \
                                          CPoint(GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam)));               \
                      return true;)                                                                                    \
    }                                                                                                                  \
    ,
// wParam is the window losing activation and lParam the one gaining it, so the handler receives
// them in reverse order. Both windows can be sent the same pair: on a switch from A to B, B sees
// bActivate TRUE and A sees FALSE, because each compares lParam with its own handle.
#define ON_WM_MDIACTIVATE()                                                                                            \
    {                                                                                                                  \
        WM_MDIACTIVATE, 0, 0, 0,                                                                                       \
            AFX_THUNK(self->OnMDIActivate(reinterpret_cast<HWND>(call.lParam) == self->m_hWnd,                         \
                                          CWnd::FromHandle(reinterpret_cast<HWND>(call.lParam)),                       \
                                          CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam)));                      \
                      return true;)                                                                                    \
    }                                                                                                                  \
    ,
// wParam must be a CMenu pointer. The low word of lParam is the popup's index and the high word,
// when not zero, marks the system menu.
#define ON_WM_INITMENUPOPUP()                                                                                          \
    {                                                                                                                  \
        WM_INITMENUPOPUP, 0, 0, 0,                                                                                     \
            AFX_THUNK(self->OnInitMenuPopup(reinterpret_cast<CMenu*>(call.wParam),                                     \
                                            LOWORD(static_cast<std::uintptr_t>(call.lParam)),                          \
                                            HIWORD(static_cast<std::uintptr_t>(call.lParam)));                         \
                      return true;)                                                                                    \
    }                                                                                                                  \
    ,
