#pragma once
// Opening many child frames of an MDI main frame at once. Qt activates a sub-window whenever
// one is shown or asked to be active, each activation walks every sub-window, and a
// sub-window added to a shown area is placed against all the others: frames opened one by
// one cost the square of their number. For the lifetime of a batch the MDI area is hidden and
// disabled (Qt activates no disabled sub-window), so it places, activates and paints no child
// frame; at its end the area is shown as it was and the frame named by ActivateAtEnd, which
// must still exist then, is activated once.
//
// Open a batch on a shown main frame: in one not shown yet, the first show activates each
// child frame in turn. One batch at a time.

class CMDIFrameWnd;
class CWnd;

class MdiChildBatch {
public:
    explicit MdiChildBatch(CMDIFrameWnd& frame);
    ~MdiChildBatch();
    MdiChildBatch(const MdiChildBatch&) = delete;
    MdiChildBatch& operator=(const MdiChildBatch&) = delete;

    void ActivateAtEnd(CWnd* pWnd) { m_pActivate = pWnd; }

private:
    CMDIFrameWnd& m_frame;
    CWnd* m_pActivate = nullptr;
    bool m_bAreaWasShown = false;
};
