// Text boxes in a real map window with the text tool: a click makes a box being edited, typing
// (Enter included) grows it, a click elsewhere ends the editing and an empty box goes; boxes are
// moved, resized and rubber-band selected with the tracker (the release point answered by the
// tracking hook), follow the map, and come back from the drawings file with their line breaks.
#include "support/MapWindowFixture.h"

#include "afx/tracking/CRectTracker.h"
#include "mapctl/CMap1Ex.h"
#include "mapctl/CMoToolManager.h"
#include "mapctl/CTextTracker.h"
#include "mapctl/CTrackedControl.h"
#include "mapctl/DrawingsFile.h"
#include "view/CGeopane.h"

#include <QFile>
#include <QTest>

namespace {

class TextBoxesTest : public MapWindowTest {
protected:
    void SetUp() override
    {
        MapWindowTest::SetUp();
        ASSERT_TRUE(creator->Register(hostApp.get()));
        QFile::remove(GetDrawingsFilePathForTest().ToQString());
        CMapFrame* frame = Open("地图窗口");
        ASSERT_NE(frame, nullptr);
        view = frame->GetGeopanePtr();
        map = view->GetMapPtr();
        map->SetExtent(moLib::CMoRectangle::Make(0, 0, 100, 100));
        view->OnMapToolsDrawText();
        // A press without a drag unless a test drags.
        DragBy(0, 0);
        ASSERT_EQ(map->GetToolManager()->GetCurToolName(), "ToolDrawText");
    }
    void TearDown() override
    {
        afx::testing::SetRectTrackHook(nullptr);
        QFile::remove(GetDrawingsFilePathForTest().ToQString());
        MapWindowTest::TearDown();
    }
    static CString GetDrawingsFilePathForTest();
    void Click(int x, int y)
    {
        QTest::mousePress(map->GetWidget(), Qt::LeftButton, {}, QPoint(x, y));
        QTest::mouseRelease(map->GetWidget(), Qt::LeftButton, {}, QPoint(x, y));
        Redraw();
    }
    void Redraw()
    {
        map->RefreshTrackingLayer();
        map->GetWidget()->repaint();
    }
    // The release point of the next tracking: the press moved by (dx, dy).
    static void DragBy(int dx, int dy)
    {
        afx::testing::SetRectTrackHook(
            [=](CPoint start) { return std::optional<CPoint>(CPoint(start.x + dx, start.y + dy)); });
    }
    // A box with text at (x, y), its editing ended.
    CTrackedControl* BoxWithText(int x, int y, const char* text)
    {
        Click(x, y);
        CTrackedControl* box = map->GetTextBoxes().back();
        QTest::keyClicks(box->GetWidget(), QString::fromUtf8(text));
        Click(x, 300);  // ends the editing
        return box;
    }

    CGeopane* view = nullptr;
    moLib::CMap1Ex* map = nullptr;
};

CString TextBoxesTest::GetDrawingsFilePathForTest()
{
    return GetDrawingsFilePath();
}

TEST_F(TextBoxesTest, AClickMakesABoxThatTypingAndEnterGrowAndAnEmptyOneGoes)
{
    Click(50, 50);
    ASSERT_EQ(map->GetTextBoxes().size(), 1u);
    CTrackedControl* box = map->GetTextBoxes()[0];
    EXPECT_TRUE(box->IsEditing());
    EXPECT_TRUE(box->IsSelected());
    const CRect before = box->GetRect();
    QTest::keyClicks(box->GetWidget(), QStringLiteral("Site N"));
    QTest::keyClick(box->GetWidget(), Qt::Key_Return);
    QTest::keyClicks(box->GetWidget(), QStringLiteral("second line, wider than the first"));
    const CRect after = box->GetRect();
    EXPECT_NE(box->GetText().Find('\n'), -1) << "Enter reached the box";
    EXPECT_EQ(after.Height(), 2 * box->GetLineHeight());
    EXPECT_GT(after.Width(), before.Width());
    EXPECT_EQ(after.left, before.left);

    // A click on empty map ends the editing and makes no box; the next one makes a new box.
    Click(150, 200);
    EXPECT_EQ(map->GetTextBoxes().size(), 1u);
    EXPECT_FALSE(box->IsEditing());
    Click(150, 200);
    ASSERT_EQ(map->GetTextBoxes().size(), 2u);
    // Left empty, that box goes at the first drawing after its editing ended.
    Click(150, 300);
    EXPECT_EQ(map->GetTextBoxes().size(), 1u);
}

TEST_F(TextBoxesTest, BoxesMoveTogetherResizeByTheirHandlesAndARubberBandSelectsTheOnesInside)
{
    CTrackedControl* first = BoxWithText(40, 40, "A");
    CTrackedControl* second = BoxWithText(40, 120, "BB");
    CTextTracker& tracker = map->GetTextTracker();

    // A rubber band around the first box alone selects it alone.
    DragBy(60, 40);
    POINT corner{30, 30};
    map->TextBoxMouseDown(&corner);
    EXPECT_TRUE(tracker.IsSelected(first));
    EXPECT_FALSE(tracker.IsSelected(second));

    // Dragging a selected box's inside moves the selection by the drag.
    tracker.Select(second);
    const CRect firstBefore = first->GetRect(), secondBefore = second->GetRect();
    DragBy(20, 10);
    POINT inside{firstBefore.left + 2, firstBefore.top + 2};
    EXPECT_GT(map->TextBoxMouseDown(&inside), 0);
    EXPECT_EQ(CRect(first->GetRect()),
              CRect(firstBefore.left + 20, firstBefore.top + 10, firstBefore.right + 20, firstBefore.bottom + 10));
    EXPECT_EQ(CRect(second->GetRect()).TopLeft(), CPoint(secondBefore.left + 20, secondBefore.top + 10));

    // The right edge snaps back to the text's width; a corner changes the text height.
    const CRect moved = first->GetRect();
    DragBy(40, 0);
    POINT rightEdge{moved.right + 2, (moved.top + moved.bottom) / 2};
    map->TextBoxMouseDown(&rightEdge);
    EXPECT_EQ(CRect(first->GetRect()).Width(), moved.Width());
    const int lineHeight = first->GetLineHeight();
    DragBy(0, 12);
    POINT corner2{moved.right + 2, moved.bottom + 2};
    map->TextBoxMouseDown(&corner2);
    EXPECT_EQ(first->GetLineHeight(), lineHeight + 12);
    EXPECT_GT(CRect(first->GetRect()).Width(), moved.Width()) << "the width follows the taller text";
}

TEST_F(TextBoxesTest, BoxesFollowTheMapAndComeBackFromTheDrawingsFileWithTheirLineBreaks)
{
    Click(60, 60);
    CTrackedControl* box = map->GetTextBoxes().back();
    box->SetText("第一行\n第二行");
    Click(60, 300);
    const CRect shown = box->GetRect();
    // Zooming in twice as far doubles the box on the map's pixels.
    moLib::CMoRectangle extent = map->GetExtent();
    extent.ScaleRectangle(0.5);
    map->SetExtent(extent);
    Redraw();
    EXPECT_NE(CRect(box->GetRect()), shown);

    map->SaveDraw();
    map->ClearDraw();
    EXPECT_TRUE(map->GetTextBoxes().empty());
    map->LoadDraw();
    ASSERT_EQ(map->GetTextBoxes().size(), 1u);
    CString text = map->GetTextBoxes()[0]->GetText();
    text.Remove('\r');
    EXPECT_EQ(text, "第一行\n第二行");
    EXPECT_FALSE(map->GetTextBoxes()[0]->IsEditing());
}

}  // namespace
