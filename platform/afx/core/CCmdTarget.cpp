/*
 * Routes commands through chained message maps, from the most derived class towards the root, and
 * sets the application's wait cursor. OnCmdMsg either just looks for an entry with
 * FindMessageEntry, or packs the request into a MsgCall and runs it through DispatchEntry. Both
 * walks use the same matching rule, so a change to one must be made in the other.
 */
#include "afx/core/CCmdTarget.h"

#include "afx/core/CCmdUI.h"

#include <QApplication>
#include <QCursor>

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The null pfn ends the entry table for both walks, and the null base link in the map ends the
    // chain.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id)
{
    for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
            if (e->nMessage == message && e->nCode == code && id >= e->nID && id <= e->nLastID)
                return e;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::DispatchEntry(UINT message, UINT code, UINT id, afx::MsgCall& call)
{
    // An _EX handler may decline; the search then goes on with later entries and base maps.
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
            if (e->nMessage == message && e->nCode == code && id >= e->nID && id <= e->nLastID) {
                if (e->pfn(this, call))
                    return TRUE;
            }
        }
    }
    return FALSE;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    const UINT code = static_cast<UINT>(nCode);
    if (pHandlerInfo) {
        if (!FindMessageEntry(GetMessageMap(), WM_COMMAND, code, nID))
            return FALSE;
        pHandlerInfo->pTarget = this;
        return TRUE;
    }
    afx::MsgCall call;
    call.message = WM_COMMAND;
    // wParam keeps only the low 16 bits of each: code -1 is matched as 0xFFFFFFFF but travels as
    // 0xFFFF.
    call.wParam = MAKEWPARAM(static_cast<WORD>(nID), static_cast<WORD>(code));
    call.id = nID;
    call.extra = pExtra;
    if (!DispatchEntry(WM_COMMAND, code, nID, call))
        return FALSE;
    // An update handler that asked to continue routing leaves the request to the next target.
    if (nCode == CN_UPDATE_COMMAND_UI && pExtra) {
        auto* cmdUI = static_cast<CCmdUI*>(pExtra);
        if (cmdUI->m_bContinueRouting) {
            // Cleared because the same CCmdUI may go on to another target, where a stale flag
            // would turn a handled update into FALSE.
            cmdUI->m_bContinueRouting = FALSE;
            return FALSE;
        }
    }
    return TRUE;
}

void CCmdTarget::BeginWaitCursor()
{
    // Qt stacks override cursors, so each call needs its own EndWaitCursor.
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void CCmdTarget::EndWaitCursor()
{
    QApplication::restoreOverrideCursor();
}

void CCmdTarget::RestoreWaitCursor()
{
    if (!QApplication::overrideCursor())
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}
