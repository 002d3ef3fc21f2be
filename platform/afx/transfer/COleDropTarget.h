#pragma once
// A window that accepts drops: Register it on a window, override the On... operations.
// keyState carries MK_* flags of the mouse buttons and modifier keys; points are in the
// window's client coordinates.

#include <memory>

#include "afx/core/CObject.h"
#include "afx/core/Point.h"
#include "afx/transfer/DropEffects.h"

class COleDataObject;
class CWnd;

class COleDropTarget : public CObject {
    DECLARE_DYNAMIC(COleDropTarget)
public:
    COleDropTarget();
    ~COleDropTarget() override;
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;

    BOOL Register(CWnd* pWnd);
    void Revoke();
    CWnd* GetWindow() const { return m_pWnd; }

    // The registered target of a window, or null.
    static COleDropTarget* FromWindow(CWnd* pWnd);

    // The base operations refuse the data.
    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);

private:
    CWnd* m_pWnd = nullptr;
    std::unique_ptr<class DropEventFilter> m_filter;
};
