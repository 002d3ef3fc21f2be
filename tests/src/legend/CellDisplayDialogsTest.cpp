// The cell layer's legend dialogs: the sectors' radius and the field the cells are coloured by.

#include "afx/controls/CComboBox.h"
#include "afx/dialogs/CDialog.h"
#include "afx/dialogs/DialogTesting.h"
#include "cells/CCellLayer.h"
#include "legend/LegendCommandIds.h"
#include "support/LegendTestSupport.h"

// Sends the legend's commands for a cell layer and works the dialogs they open, then checks what
// reached the layer and its setting. SetUp must select the layer's group, because the command
// carries no layer name. Run hands over the clicks and typing before the command goes out, so
// results can be read once it returns.
class CellDisplayDialogsTest : public LegendTest {
protected:
    void SetUp() override
    {
        LegendTest::SetUp();
        cells = AddStyledLayer<SampleLayerOf<CCellLayer>>(name, MapLayerCell, RENDER_BY_COLOR, "CellName", {"-80"},
                                                          {{"0", 255}, {"1", 65280}});
        ASSERT_NE(cells, nullptr);
        Legend().UpdateLayer(name);
        Legend().SelectItem(Legend().FindLayerItem(name));
    }
    void Run(UINT command, std::function<void(CDialog&)> driver)
    {
        // The driver goes in first because the modal dialog opens and closes inside SendMessage.
        // It is cleared afterwards since it refers to locals of the test.
        afx::testing::SetModalDriver(std::move(driver));
        Legend().SendMessage(WM_COMMAND, command, 0);
        afx::testing::SetModalDriver(nullptr);
    }

    const CString name = "地图窗口-Cell";
    SampleLayerOf<CCellLayer>* cells = nullptr;
};

// (A sample layer holds points, not sectors, so the new radius itself is not applied here.)
TEST_F(CellDisplayDialogsTest, TheRadiusOpensAtThePresentOneAndTakesOnlyFiftyToFiveThousand)
{
    Run(kCmdRadiusSetting, [&](CDialog& dialog) {
        auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(3146));
        // The count fits steps of 50: (5000 - 50) / 50 + 1 = 100 entries, with 100 at index 1.
        EXPECT_EQ(combo->GetCount(), 100);
        CString shown;
        combo->GetWindowText(shown);
        EXPECT_EQ(shown, "100");
        EXPECT_EQ(combo->GetCurSel(), 1);
        // One value below the range, one above and one that is no number. The dialog has to stay
        // open after a refused OK for the next round to type into it.
        for (const char* refused : {"30", "5050", "abc"}) {
            afx::testing::TypeText(combo, refused);
            afx::testing::PressButton(dialog, IDOK);
        }
        // 75 is in range but left with Cancel, so it adds no message and the radius stays 100.
        afx::testing::TypeText(combo, "75");
        afx::testing::PressButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(boxes, std::vector<CString>(3, "请输入50 至 5000 之间的数!"));
    EXPECT_EQ(cells->GetBSRadius(), 100);
}

TEST_F(CellDisplayDialogsTest, TheFieldListHoldsWholeNumberIEsAndOkRecolours)
{
    std::vector<CString> offered;
    Run(kCmdChangeRenderType, [&](CDialog& dialog) {
        auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(3142));
        for (int i = 0; i < combo->GetCount(); ++i) {
            CString text;
            combo->GetLBText(i, text);
            offered.push_back(text);
        }
        afx::testing::SelectComboItem(combo, 0);
        afx::testing::PressButton(dialog, IDOK);
    });
    // Of MessageID (whole), PCCPCHRSCP (double), CellName, Note and CUST_LABEL (texts) only one.
    EXPECT_EQ(offered, (std::vector<CString>{"MessageID"}));
    CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(name);
    EXPECT_EQ(setting->GetColorRenderName(), "MessageID");
    EXPECT_TRUE(setting->GetModifyFlag());
    // The two colour classes given for CellName are not carried over to MessageID.
    std::vector<LegendEntry> colours;
    cells->GetColorLegend(colours);
    EXPECT_TRUE(colours.empty());
    EXPECT_EQ(cells->GetRenderMode(), 0);
}
