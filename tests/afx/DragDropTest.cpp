// Drops of private data through the headless hooks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "afx/transfer/COleDataObject.h"
#include "afx/transfer/COleDataSource.h"
#include "afx/transfer/COleDropTarget.h"
#include "afx/transfer/DragDropHooks.h"
#include "afx/window/CWnd.h"

namespace {

// Accepts CF_HDROP blocks: copy normally, move with Shift; records what it saw.
class RecordingTarget : public COleDropTarget {
public:
    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pData, DWORD keyState, CPoint point) override
    {
        calls.push_back("enter");
        // Entering is judged by the same rule as moving, so one entry logs "enter" and "over"
        // together.
        return OnDragOver(pWnd, pData, keyState, point);
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* pData, DWORD keyState, CPoint) override
    {
        calls.push_back("over");
        if (!pData->IsDataAvailable(CF_HDROP))
            return DROPEFFECT_NONE;
        return (keyState & MK_SHIFT) ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
    }
    BOOL OnDrop(CWnd*, COleDataObject* pData, DROPEFFECT effect, CPoint point) override
    {
        calls.push_back("drop");
        // The block belongs to the caller, who unlocks and frees it. The same source is dropped
        // again later in the test, so this has to be a copy and not the block that the source
        // keeps.
        HGLOBAL block = pData->GetGlobalData(CF_HDROP);
        // Copies by length and not up to a zero byte, since the data has zero bytes inside it.
        received.assign(static_cast<const char*>(GlobalLock(block)), GlobalSize(block));
        GlobalUnlock(block);
        GlobalFree(block);
        droppedEffect = effect;
        droppedAt = point;
        return TRUE;
    }
    void OnDragLeave(CWnd*) override { calls.push_back("leave"); }

    std::vector<std::string> calls;
    std::string received;
    DROPEFFECT droppedEffect = DROPEFFECT_NONE;
    CPoint droppedAt;
};

// Returns a global memory block holding the bytes. GHND makes it movable, so it has to be locked
// to get a pointer and unlocked again before it is handed on. Whoever takes the handle also takes
// over freeing it.
HGLOBAL Block(const std::string& bytes)
{
    HGLOBAL block = GlobalAlloc(GHND, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

TEST(DragDropTest, PrivateDataReachesTheTarget)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "target", WS_POPUP, RECT{0, 0, 100, 100}, nullptr, 0));
    RecordingTarget target;
    ASSERT_TRUE(target.Register(&wnd));
    EXPECT_EQ(COleDropTarget::FromWindow(&wnd), &target);

    // The length is given because the literal contains zeros: 4 + 6 + 1 = 11 bytes. Without it the
    // string would end after its first byte.
    const std::string record("\x02\x00\x00\x00stream\0", 11);
    COleDataSource source;
    // The source takes over the block, so the test does not free it.
    source.CacheGlobalData(CF_HDROP, Block(record));

    EXPECT_EQ(afx::SimulateDrop(&wnd, source, MK_LBUTTON | MK_SHIFT, CPoint(7, 9)), DROPEFFECT_MOVE);
    // The first "over" comes from inside OnDragEnter and the second from the move that follows it.
    // With Shift held the target answers move, which the source allows.
    EXPECT_EQ(target.calls, (std::vector<std::string>{"enter", "over", "over", "drop"}));
    EXPECT_EQ(target.received, record);
    EXPECT_EQ(target.droppedEffect, DROPEFFECT_MOVE);
    EXPECT_EQ(target.droppedAt, CPoint(7, 9));

    // A source that does not allow the effect the target wants gets no drop.
    target.calls.clear();
    // Without Shift the target asks for a copy, but only a move is allowed. The drag ends with a
    // leave in place of a drop.
    EXPECT_EQ(afx::SimulateDrop(&wnd, source, MK_LBUTTON, CPoint(1, 1), DROPEFFECT_MOVE), DROPEFFECT_NONE);
    EXPECT_EQ(target.calls.back(), "leave");

    // An empty data source (an internal drag) is refused by this target.
    COleDataSource empty;
    target.calls.clear();
    EXPECT_EQ(afx::SimulateDrop(&wnd, empty, MK_LBUTTON, CPoint(1, 1)), DROPEFFECT_NONE);
    // There is one "over" fewer than in the accepted drop: a refusal on entering goes straight to
    // the leave.
    EXPECT_EQ(target.calls, (std::vector<std::string>{"enter", "over", "leave"}));

    // DoDragDrop goes through the hook, which here drops on the window.
    afx::SetDragDropHook([&](const COleDataSource& data, DROPEFFECT allowed) {
        return afx::SimulateDrop(&wnd, data, MK_LBUTTON, CPoint(3, 4), allowed);
    });
    EXPECT_EQ(source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE), DROPEFFECT_COPY);
    // The hook refers to the local window and would outlive it if it were left in place.
    afx::SetDragDropHook({});

    // The target is taken off while the window still exists, and the lookup then finds nothing for
    // it.
    target.Revoke();
    EXPECT_EQ(COleDropTarget::FromWindow(&wnd), nullptr);
    wnd.DestroyWindow();
}

}  // namespace
