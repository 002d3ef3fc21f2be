// The tools that act on cells drawn by cell layers fed from the project database: the angle
// between a point and a cell's azimuth, and the identify tool's cell information.
#include "support/CellLayerFixture.h"

#include "afx/controls/list/CListCtrl.h"
#include "afx/core/CCmdUI.h"
#include "afx/window/CMenu.h"
#include "mapctl/CMoToolManager.h"
#include "molib/control/IMapEvents.h"
#include "molib/geometry/CMoParts.h"
#include "tools/CDlgToolBaseInfo.h"
#include "tools/CMoToolDegreeDistance.h"
#include "tools/CMoToolInfo.h"
#include "view/MapCommandIds.h"

#include <QApplication>

#include <cstdio>

namespace {

class CellToolsTest : public CellLayerFixture {
protected:
    void SetUp() override
    {
        CellLayerFixture::SetUp();
        // A TD-SCDMA cell facing north and an omnidirectional one; a GSM cell facing east whose CI
        // is also a TD-SCDMA cell's (facing north).
        Import(std::string("SiteName,CellName,CI,LAC,UARFCN,CellParameterID") + kPlacement +
                   "T1,T1_1,101,4000,10055,12,1,1,121.47,31.23,0,65\n"
                   "T2,T2_1,102,4000,10055,13,1,1,121.49,31.23,0,360\n"
                   "T3,T3_1,501,4000,10055,14,1,1,121.60,31.40,0,65\n",
               CellSchema::kCellTable, 1);
        Import(std::string("SiteName,CellName,CI,LAC,BCCH,BSIC,Band") + kPlacement +
                   "G1,G1_1,501,5000,60,7,GSM900,1,1,121.47,31.20,90,65\n",
               CellSchema::kGsmCellTable, 2);
        ASSERT_NE(Show("地图窗口-Network-Cell", 1), nullptr);
        ASSERT_NE(Show("地图窗口-Network-Cell_GSM", 2), nullptr);
        for (const char* name : {"地图窗口-Network-Cell", "地图窗口-Network-Cell_GSM"})
            g_project->GetMapLayerSettingByName(name)->SetLayerVisibility(1);
        view->GetMapPtr()->SetExtent(moLib::CMoRectangle::Make(121.44, 31.17, 121.52, 31.27));
        boxes.clear();
        view->GetParentFrame()->SendMessage(WM_COMMAND, kCmdMapToolsDegreeDistance, 0);
        tool = static_cast<CMoToolDegreeDistance*>(view->GetMapPtr()->GetToolManager()->GetTool("ToolDegreeDistance"));
        ASSERT_NE(tool, nullptr);
    }

    void ClickAt(short button, double x, double y)
    {
        float px = 0, py = 0;
        view->GetMapPtr()->FromMapPoint(moLib::CMoPoint::Make(x, y), &px, &py);
        view->GetMapPtr()->FireMouseDown(button, 0, long(px), long(py));
        view->GetMapPtr()->FireMouseUp(button, 0, long(px), long(py));
    }

    // A point inside the drawn sector of the cell (CI, LAC) of the network's layer: its centre.
    moLib::CMoPoint InsideCell(int protocol, int ci, int lac)
    {
        const moLib::CMoShape shape = view->GetMapMgr().GetCellLayerByProtocol(protocol)->FindCellShape(ci, lac);
        EXPECT_FALSE(shape.IsEmpty()) << ci;
        return shape.IsEmpty() ? moLib::CMoPoint() : shape.GetCenter();
    }

    // The angle of the tool's label; -1 when the label holds none.
    double LabelAngle() const
    {
        double angle = -1.0;
        return std::sscanf(tool->GetLabel().GetString(), "夹角: %lf 度", &angle) == 1 ? angle : -1.0;
    }

    CMoToolDegreeDistance* tool = nullptr;
};

TEST_F(CellToolsTest, TheAngleToACellsAzimuthIsMeasuredFromTheFirstPoint)
{
    struct Case {
        const char* what;
        double x, y;  // the first point
        int protocol, ci, lac;  // the clicked cell
        double angle;
    };
    const std::vector<Case> cases = {
        {"north of a cell facing north", 121.47, 31.26, 1, 101, -255, 0.0},
        {"east of a cell facing north", 121.51, 31.23, 1, 101, -255, 90.0},
        {"a GSM cell by CI and LAC, facing east, the point north", 121.47, 31.25, 2, 501, 5000, 90.0},
        {"a GSM cell facing east, the point east", 121.51, 31.20, 2, 501, 5000, 0.0},
    };
    for (const Case& c : cases) {
        ClickAt(moLib::MouseButton::Left, c.x, c.y);
        EXPECT_EQ(tool->GetLabel(), CString(CMoToolDegreeDistance::kPrompt)) << c.what;
        const moLib::CMoPoint cell = InsideCell(c.protocol, c.ci, c.lac);
        ClickAt(moLib::MouseButton::Left, cell.GetX(), cell.GetY());
        // The first point is where its pixel lies: a few tenths of a degree from the exact angle.
        EXPECT_NEAR(LabelAngle(), c.angle, 0.5) << c.what << ": " << tool->GetLabel().GetString();
        EXPECT_TRUE(tool->HasLines()) << c.what;
        EXPECT_TRUE(tool->IsResultReady()) << c.what;
    }
    // The next drawing flashes the lines and clears the flag; the lines stay.
    view->GetMapPtr()->RefreshTrackingLayer();
    QApplication::processEvents();
    EXPECT_FALSE(tool->IsResultReady());
    EXPECT_TRUE(tool->HasLines());
    EXPECT_TRUE(boxes.empty());
    // With a visible cell layer the angle command is offered, checked while it is the tool.
    struct Enabled : CCmdUI {
        BOOL on = FALSE;
        void Enable(BOOL enable) override
        {
            CCmdUI::Enable(enable);
            on = enable;
        }
    } update;
    update.m_nID = kCmdMapToolsDegreeDistance;
    update.DoUpdate(view->GetParentFrame(), TRUE);
    EXPECT_TRUE(update.on);
    auto* frame = dynamic_cast<CMapFrame*>(view->GetParentFrame());
    EXPECT_EQ(frame->GetCurToolID(), static_cast<int>(kCmdMapToolsDegreeDistance));
}

TEST_F(CellToolsTest, AnOmniCellIsRefusedAnEmptyClickKeepsWaitingARightClickClears)
{
    ClickAt(moLib::MouseButton::Left, 121.47, 31.26);
    // A click beside every cell: still waiting for one.
    ClickAt(moLib::MouseButton::Left, 121.445, 31.175);
    EXPECT_EQ(tool->GetLabel(), CString(CMoToolDegreeDistance::kPrompt));
    const moLib::CMoPoint omni = InsideCell(1, 102, -255);
    ClickAt(moLib::MouseButton::Left, omni.GetX(), omni.GetY());
    EXPECT_EQ(boxes, std::vector<CString>{"全向小区不能做为测量小区！"});
    EXPECT_FALSE(tool->HasLines());
    EXPECT_TRUE(tool->GetLabel().IsEmpty());
    // A right click in either state clears everything; a zoom tool clears only the prompt.
    ClickAt(moLib::MouseButton::Left, 121.47, 31.26);
    view->GetParentFrame()->SendMessage(WM_COMMAND, kCmdMapToolsZoomIn, 0);
    EXPECT_TRUE(tool->GetLabel().IsEmpty());
    view->GetParentFrame()->SendMessage(WM_COMMAND, kCmdMapToolsDegreeDistance, 0);
    ClickAt(moLib::MouseButton::Left, 121.47, 31.26);
    ClickAt(moLib::MouseButton::Right, 121.47, 31.26);
    EXPECT_TRUE(tool->GetLabel().IsEmpty());
    ClickAt(moLib::MouseButton::Left, 121.47, 31.26);
    EXPECT_EQ(tool->GetLabel(), CString(CMoToolDegreeDistance::kPrompt)) << "the right click began anew";
}

TEST_F(CellToolsTest, IdentifyShowsTheClickedCellAsItsOwnLayersNetwork)
{
    // An LTE cell beside the others; its CI is no other cell's.
    Import(std::string("SiteName,CellName,CI,LAC,CellID,TAC,Frequency,CellPhyID") + kPlacement +
               "L1,L1_1,7001,6000,1,6000,38950,12,1,1,121.50,31.25,180,65\n",
           CellSchema::kCellTable, 7);
    ASSERT_NE(Show("地图窗口-Network-Cell_LTE", 7), nullptr);
    g_project->GetMapLayerSettingByName("地图窗口-Network-Cell_LTE")->SetLayerVisibility(1);
    // The new layer centred the map on its cell: every network's cell back in view.
    view->GetMapPtr()->SetExtent(moLib::CMoRectangle::Make(121.44, 31.17, 121.52, 31.27));
    view->GetParentFrame()->SendMessage(WM_COMMAND, kCmdMapToolsInfo, 0);
    auto* info = static_cast<CMoToolInfo*>(view->GetMapPtr()->GetToolManager()->GetTool("ToolInfo"));
    ASSERT_NE(info, nullptr);
    const auto shownValue = [&](const char* name) {
        CListCtrl* list = static_cast<CListCtrl*>(info->GetInfoDlg()->GetDlgItem(3191));
        for (int i = 0; i < list->GetItemCount(); ++i)
            if (list->GetItemText(i, 0) == name)
                return list->GetItemText(i, 1);
        return CString("-");
    };
    struct Case {
        int protocol, ci, lac;
        const char* cellName;
        const char* networkRow;  // a row only that network's cells show
        const char* networkValue;
    };
    const Case cases[] = {
        {1, 101, -255, "T1_1", "UARFCN", "10055"},
        {2, 501, 5000, "G1_1", "BCCH", "60"},
        {7, 7001, -255, "L1_1", "TAC", "6000"},
    };
    // A right click opens no cell information (only the map's menu, answered with nothing).
    afx::testing::SetPopupMenuChooser([](const CMenu&) { return 0u; });
    const moLib::CMoPoint first = InsideCell(1, 101, -255);
    ClickAt(moLib::MouseButton::Right, first.GetX(), first.GetY());
    EXPECT_EQ(info->GetInfoDlg(), nullptr);
    for (const Case& c : cases) {
        const moLib::CMoPoint cell = InsideCell(c.protocol, c.ci, c.lac);
        ClickAt(moLib::MouseButton::Left, cell.GetX(), cell.GetY());
        ASSERT_NE(info->GetInfoDlg(), nullptr) << c.cellName;
        EXPECT_TRUE(info->GetInfoDlg()->IsWindowVisible()) << c.cellName;
        EXPECT_EQ(shownValue("CellName"), CString(c.cellName));
        EXPECT_EQ(shownValue(c.networkRow), CString(c.networkValue)) << c.cellName;
    }
    // A click on no cell keeps what is shown; a closed window is made again at the next hit.
    ClickAt(moLib::MouseButton::Left, 121.445, 31.175);
    EXPECT_EQ(shownValue("CellName"), CString("L1_1"));
    info->GetInfoDlg()->DestroyWindow();
    ClickAt(moLib::MouseButton::Left, first.GetX(), first.GetY());
    ASSERT_NE(info->GetInfoDlg()->GetSafeHwnd(), nullptr);
    EXPECT_EQ(shownValue("CellName"), CString("T1_1"));
}

}  // namespace
