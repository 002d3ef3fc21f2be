#pragma once
// Base of every object that takes commands: owns the message-map search.

#include "afx/core/CObject.h"
#include "afx/core/MessageMap.h"

// Filled by OnCmdMsg when it is only asked whether a handler exists.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // Looks for a WM_COMMAND entry (id, code) in this class's map and its bases'.
    // nCode is CN_COMMAND, CN_UPDATE_COMMAND_UI or a control notification code.
    // pExtra is the CCmdUI* for update requests. With pHandlerInfo set nothing runs:
    // it only reports whether a handler exists.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // The first entry matching (message, code, id) in the map chain, or null.
    static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id);

    // Runs the first matching entry; false when there is none or an _EX handler declined.
    BOOL DispatchEntry(UINT message, UINT code, UINT id, afx::MsgCall& call);
};
