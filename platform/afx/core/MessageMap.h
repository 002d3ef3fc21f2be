/*
 * The macros here build, for each class, a static array of entries and a small map that links it
 * to the base class's map. A message or command travels as an MsgCall: a search matches it against
 * an entry's message, code and id range, then calls the entry's thunk with the target object. The
 * thunk casts the target to the class that owns the table, unpacks the call into the handler's
 * arguments and reports whether the message was handled. Answers go back through the result field
 * of the same MsgCall.
 */
#pragma once
// Message maps: one static table per class, searched from the class up through its bases.
//
// A table reads as one block next to the handlers:
//
//   BEGIN_MESSAGE_MAP(CMapFrame, CChildFrameBase)
//       ON_WM_CREATE()
//       ON_COMMAND(32626, &CMapFrame::OnMapToolsLegend)
//       ON_UPDATE_COMMAND_UI(32626, &CMapFrame::OnUpdateMapToolsLegend)
//   END_MESSAGE_MAP()
//
// Each entry holds a small thunk that unpacks WPARAM/LPARAM into the handler's arguments,
// so handlers keep their natural signatures and the compiler checks them.

#include "afx/core/Messages.h"

// Pointers are enough in this header, so both classes are only declared. A file that writes a
// table needs its own class complete, since the thunks cast down from CCmdTarget.
class CCmdTarget;
class CCmdUI;

namespace afx {

// One message or command as it travels through a message map.
struct MsgCall {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    // Starts at 0, so a notification handler that never writes through its LRESULT pointer answers
    // 0.
    LRESULT result = 0;
    // The range forms pass this on to the handler, which is how one handler tells its several ids
    // apart.
    UINT id = 0;  // command or control id for WM_COMMAND and WM_NOTIFY entries
    // The thunks cast this back without a check, so the sender must store exactly the pointer type
    // that the entry kind expects; a pointer to another type would be misread silently.
    void* extra = nullptr;  // CCmdUI* for update entries, NMHDR* for notifications
};

using MsgThunk = bool (*)(CCmdTarget* target, MsgCall& call);

}  // namespace afx

// The key fields of an entry come first, then the code to run. Command, update and control entries
// share WM_COMMAND as message and differ in nCode alone, so a search has to compare both.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    // Unsigned, so the macros cast their codes to UINT. Common control codes keep their wrapped
    // value: LVN_ITEMCHANGED is stored as 0xFFFFFF9B.
    UINT nCode;
    UINT nID;
    // The range includes both ends. An entry for a single id repeats it here, so one range test
    // serves both forms.
    UINT nLastID;
    afx::MsgThunk pfn;  // returns false when an _EX handler declines the message
};

// A map carries no entry count; the end of its array is known only by the terminator that
// END_MESSAGE_MAP adds.
struct AFX_MSGMAP {
    // A function and not a pointer to the base map: each map is a static inside its function, so
    // the base's is built when first asked for and the order in which source files are initialised
    // does not matter.
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

#define afx_msg

// Goes inside the class. It leaves the access level at protected, so members declared after it
// need their own access label. The virtual function finds the map of an object's actual class,
// while the static one lets a derived map name its base's map without an object.
#define DECLARE_MESSAGE_MAP()                                                                                          \
protected:                                                                                                             \
    static const AFX_MSGMAP* GetThisMessageMap();                                                                      \
    const AFX_MSGMAP* GetMessageMap() const override;

// Opens a function body and an array that END_MESSAGE_MAP closes, so the two are used as a pair
// with nothing but entries between them. The aliases give the thunks and the closing macro the
// class names without repeating them. baseClass must have a GetThisMessageMap of its own or
// inherit one; naming a class further up skips the handlers of those between.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                                         \
    const AFX_MSGMAP* theClass::GetMessageMap() const                                                                  \
    {                                                                                                                  \
        return GetThisMessageMap();                                                                                    \
    }                                                                                                                  \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                                                    \
    {                                                                                                                  \
        using ThisClass [[maybe_unused]] = theClass;                                                                   \
        using TheBaseClass [[maybe_unused]] = baseClass;                                                               \
        static const AFX_MSGMAP_ENTRY messageEntries[] = {
// Each entry macro ends in its own comma, so entries need no separators and this all-zero entry
// can follow directly. Its null thunk sets it apart from the entries made above it, which all have
// one, and it stops the search. The map then stores the address of the base's function without
// calling it.
#define END_MESSAGE_MAP()                                                                                              \
    {                                                                                                                  \
        0, 0, 0, 0, nullptr                                                                                            \
    }                                                                                                                  \
    }                                                                                                                  \
    ;                                                                                                                  \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &messageEntries[0]};                       \
    return &messageMap;                                                                                                \
    }

// Makes a lambda without captures, which converts to the plain function pointer that MsgThunk
// needs. As it is written inside a member function, it may name private and protected handlers.
// The cast to ThisClass is unchecked: the target must really be of the class whose table the entry
// stands in, which holds when the search starts from the object's own GetMessageMap. The body is
// one macro argument, so its commas must be within parentheses.
#define AFX_THUNK(body)                                                                                                \
    [](CCmdTarget* afxTarget, afx::MsgCall& afxCall) -> bool {                                                         \
        [[maybe_unused]] auto* self = static_cast<ThisClass*>(afxTarget);                                              \
        [[maybe_unused]] afx::MsgCall& call = afxCall;                                                                 \
        body                                                                                                           \
    }

// ---- commands and their update handlers -------------------------------------------------
#define ON_COMMAND(id_, fn_)                                                                                           \
    {                                                                                                                  \
        WM_COMMAND, static_cast<UINT>(CN_COMMAND), static_cast<UINT>(id_), static_cast<UINT>(id_),                     \
            AFX_THUNK((self->*(fn_))(); return true;)                                                                  \
    }                                                                                                                  \
    ,
// The handler gets the command id and decides: zero makes the thunk return false, so the command
// counts as not handled. ON_COMMAND returns true whatever its handler did.
#define ON_COMMAND_EX(id_, fn_)                                                                                        \
    {                                                                                                                  \
        WM_COMMAND, static_cast<UINT>(CN_COMMAND), static_cast<UINT>(id_), static_cast<UINT>(id_),                     \
            AFX_THUNK(return (self->*(fn_))(call.id) != 0;)                                                            \
    }                                                                                                                  \
    ,
// With ids 100 to 104, command 102 matches and the handler is called with 102; subtracting the
// first id gives the index 2. The ids must be consecutive, because everything between the ends is
// taken.
#define ON_COMMAND_RANGE(id_, lastId_, fn_)                                                                            \
    {                                                                                                                  \
        WM_COMMAND, static_cast<UINT>(CN_COMMAND), static_cast<UINT>(id_), static_cast<UINT>(lastId_),                 \
            AFX_THUNK((self->*(fn_))(call.id); return true;)                                                           \
    }                                                                                                                  \
    ,
// Has the same message and id as the ON_COMMAND entry for the item and differs in the code, so the
// two can stand in one table in either order. The call's extra must hold the CCmdUI.
#define ON_UPDATE_COMMAND_UI(id_, fn_)                                                                                 \
    {                                                                                                                  \
        WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), static_cast<UINT>(id_), static_cast<UINT>(id_),           \
            AFX_THUNK((self->*(fn_))(static_cast<CCmdUI*>(call.extra)); return true;)                                  \
    }                                                                                                                  \
    ,
// Unlike ON_COMMAND_RANGE, the id is not passed as an argument; a handler shared by several items
// has to learn from the CCmdUI which one is being updated.
#define ON_UPDATE_COMMAND_UI_RANGE(id_, lastId_, fn_)                                                                  \
    {                                                                                                                  \
        WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), static_cast<UINT>(id_), static_cast<UINT>(lastId_),       \
            AFX_THUNK((self->*(fn_))(static_cast<CCmdUI*>(call.extra)); return true;)                                  \
    }                                                                                                                  \
    ,

// ---- control notifications sent to the parent as WM_COMMAND ------------------------------
#define ON_CONTROL(code_, id_, fn_)                                                                                    \
    {                                                                                                                  \
        WM_COMMAND, static_cast<UINT>(code_), static_cast<UINT>(id_), static_cast<UINT>(id_),                          \
            AFX_THUNK((self->*(fn_))(); return true;)                                                                  \
    }                                                                                                                  \
    ,
// As ON_CONTROL, but the handler takes the id of the control that sent the notification, for rows
// of similar controls with consecutive ids.
#define ON_CONTROL_RANGE(code_, id_, lastId_, fn_)                                                                     \
    {                                                                                                                  \
        WM_COMMAND, static_cast<UINT>(code_), static_cast<UINT>(id_), static_cast<UINT>(lastId_),                      \
            AFX_THUNK((self->*(fn_))(call.id); return true;)                                                           \
    }                                                                                                                  \
    ,
// The shorthands below only fill in the code, so their handlers take no arguments and count as
// having handled the notification.
#define ON_BN_CLICKED(id_, fn_) ON_CONTROL(BN_CLICKED, id_, fn_)
// A standard push button sends this only if it has the BS_NOTIFY style; without it the entry is
// never reached.
#define ON_BN_DOUBLECLICKED(id_, fn_) ON_CONTROL(BN_DOUBLECLICKED, id_, fn_)
// For control 1001 this gives the code 0x0300 with 1001 as both ends of the id range.
#define ON_EN_CHANGE(id_, fn_) ON_CONTROL(EN_CHANGE, id_, fn_)
// Runs before the altered text is drawn, ON_EN_CHANGE after. Setting the control's text from
// either handler can raise the notification again, so such a handler needs a guard.
#define ON_EN_UPDATE(id_, fn_) ON_CONTROL(EN_UPDATE, id_, fn_)
#define ON_EN_KILLFOCUS(id_, fn_) ON_CONTROL(EN_KILLFOCUS, id_, fn_)
#define ON_EN_SETFOCUS(id_, fn_) ON_CONTROL(EN_SETFOCUS, id_, fn_)
// Expands to the same entry as ON_LBN_SELCHANGE for the same id, since both codes are 1. Using the
// wrong one of the two compiles and works by coincidence.
#define ON_CBN_SELCHANGE(id_, fn_) ON_CONTROL(CBN_SELCHANGE, id_, fn_)
// A combo box of the CBS_DROPDOWNLIST kind has no edit field and so sends neither this nor
// ON_CBN_EDITUPDATE.
#define ON_CBN_EDITCHANGE(id_, fn_) ON_CONTROL(CBN_EDITCHANGE, id_, fn_)
#define ON_CBN_EDITUPDATE(id_, fn_) ON_CONTROL(CBN_EDITUPDATE, id_, fn_)
#define ON_CBN_DROPDOWN(id_, fn_) ON_CONTROL(CBN_DROPDOWN, id_, fn_)
#define ON_CBN_CLOSEUP(id_, fn_) ON_CONTROL(CBN_CLOSEUP, id_, fn_)
// Here the coincidence ends: the code is 4, which a list box sends when it gains the focus, so
// this entry on a list box would run at the wrong moment.
#define ON_CBN_KILLFOCUS(id_, fn_) ON_CONTROL(CBN_KILLFOCUS, id_, fn_)
#define ON_CBN_SELENDOK(id_, fn_) ON_CONTROL(CBN_SELENDOK, id_, fn_)
#define ON_LBN_SELCHANGE(id_, fn_) ON_CONTROL(LBN_SELCHANGE, id_, fn_)
// List boxes notify their parent of selections and double clicks only with the LBS_NOTIFY style.
#define ON_LBN_DBLCLK(id_, fn_) ON_CONTROL(LBN_DBLCLK, id_, fn_)

// A notification offered back to the control that sent it, before its parent sees it.
#define ON_CONTROL_REFLECT(code_, fn_)                                                                                 \
    {                                                                                                                  \
        WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(code_), 0, 0, AFX_THUNK((self->*(fn_))(); return true;)        \
    }                                                                                                                  \
    ,
// A handler that returns zero declines the notification, so the control can look at it without
// claiming it; the form without EX always claims it. The id range is 0 to 0 because the control
// receives its own notification and has no sender to tell apart.
#define ON_CONTROL_REFLECT_EX(code_, fn_)                                                                              \
    {                                                                                                                  \
        WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(code_), 0, 0, AFX_THUNK(return (self->*(fn_))() != 0;)         \
    }                                                                                                                  \
    ,

// ---- WM_NOTIFY: handler(NMHDR*, LRESULT*) -------------------------------------------------
#define ON_NOTIFY(code_, id_, fn_)                                                                                     \
    {                                                                                                                  \
        WM_NOTIFY, static_cast<UINT>(code_), static_cast<UINT>(id_), static_cast<UINT>(id_),                           \
            AFX_THUNK((self->*(fn_))(static_cast<NMHDR*>(call.extra), &call.result); return true;)                     \
    }                                                                                                                  \
    ,
// The id comes first, ahead of the two usual arguments, so a handler written for ON_NOTIFY does
// not fit here and the compiler rejects it.
#define ON_NOTIFY_RANGE(code_, id_, lastId_, fn_)                                                                      \
    {                                                                                                                  \
        WM_NOTIFY, static_cast<UINT>(code_), static_cast<UINT>(id_), static_cast<UINT>(lastId_),                       \
            AFX_THUNK((self->*(fn_))(call.id, static_cast<NMHDR*>(call.extra), &call.result); return true;)            \
    }                                                                                                                  \
    ,
// WM_REFLECT_BASE shifts the message number, so a reflected notification does not match the
// ON_NOTIFY entries a control may have for its own children.
#define ON_NOTIFY_REFLECT(code_, fn_)                                                                                  \
    {                                                                                                                  \
        WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(code_), 0, 0,                                                   \
            AFX_THUNK((self->*(fn_))(static_cast<NMHDR*>(call.extra), &call.result); return true;)                     \
    }                                                                                                                  \
    ,
// The return value says whether the notification was handled, while the answer to the sender goes
// through the LRESULT pointer; a handler has to set the two separately.
#define ON_NOTIFY_REFLECT_EX(code_, fn_)                                                                               \
    {                                                                                                                  \
        WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(code_), 0, 0,                                                   \
            AFX_THUNK(return (self->*(fn_))(static_cast<NMHDR*>(call.extra), &call.result) != 0;)                      \
    }                                                                                                                  \
    ,

// ---- any message: LRESULT handler(WPARAM, LPARAM) ---------------------------------------
#define ON_MESSAGE(message_, fn_)                                                                                      \
    {                                                                                                                  \
        static_cast<UINT>(message_), 0, 0, 0,                                                                          \
            AFX_THUNK(call.result = (self->*(fn_))(call.wParam, call.lParam); return true;)                            \
    }                                                                                                                  \
    ,
