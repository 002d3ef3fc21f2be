// The style dialogs: the layer's marker style from the legend's "属性设置", the symbol size and
// the colour ramp.

#include "support/LegendTestSupport.h"
#include "afx/controls/CComboBox.h"
#include "afx/dialogs/CDialog.h"
#include "afx/dialogs/DialogTesting.h"
#include "basekit/project/CEvents.h"
#include "legend/CColorConfigDlg.h"
#include "legend/CFontSizeDlg.h"
#include "legend/CStyleSetting.h"
#include "legend/LegendCommandIds.h"

#include <QImage>
#include <QWidget>

TEST_F(LegendTest, PropertiesChangeTheLayersSymbolAndSize)
{
    const CString name = StreamLayerName("PCCPCH_RSCP", MapLayerIE);
    ASSERT_NE(AddStyledLayer(name, MapLayerIE, 1, "PCCPCHRSCP", {"-80"}), nullptr);
    Legend().UpdateLayer(name);
    Legend().SelectItem(Legend().FindLayerItem(name));
    CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(name);
    std::vector<CString> symbols;
    afx::testing::SetModalDriver([&](CDialog& dialog) {
        auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(CStyleSetting::kSymbolComboId));
        ASSERT_NE(combo, nullptr);
        for (int i = 0; i < combo->GetCount(); ++i) {
            CString text;
            combo->GetLBText(i, text);
            symbols.push_back(text);
        }
        CString shown;
        combo->GetLBText(combo->GetCurSel(), shown);
        EXPECT_EQ(shown, "35");
        afx::testing::SelectComboItem(combo, 5);
        afx::testing::TypeText(dialog.GetDlgItem(1138), "12");
        afx::testing::PressButton(dialog, IDOK);
    });
    Legend().SendMessage(WM_COMMAND, kCmdLayerProperties, 0);
    afx::testing::SetModalDriver(nullptr);
    ASSERT_EQ(symbols.size(), 31u);
    EXPECT_EQ(symbols.front(), "33");
    EXPECT_EQ(symbols.back(), "63");
    EXPECT_EQ(setting->GetSymbol(), 38);
    EXPECT_EQ(setting->GetDefaultSize(), 12);
    EXPECT_TRUE(setting->GetModifyFlag());
}

TEST(FontSizeDialogTest, OpensAtTheSizeAndTakesOnlyEightToThirtyTwo)
{
    std::vector<CString> boxes;
    afx::testing::SetMessageBoxHook([&](const afx::testing::MessageBoxRecord& box) {
        boxes.push_back(box.text);
        return IDOK;
    });
    CFontSizeDlg dialog(12);
    afx::testing::SetModalDriver([](CDialog& shown) {
        auto* combo = static_cast<CComboBox*>(shown.GetDlgItem(3143));
        EXPECT_EQ(combo->GetCount(), 25);
        EXPECT_EQ(combo->GetCurSel(), 4);
        for (const char* refused : {"7", "33"}) {
            afx::testing::TypeText(combo, refused);
            afx::testing::PressButton(shown, IDOK);
        }
        afx::testing::TypeText(combo, "20");
        afx::testing::PressButton(shown, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    afx::testing::SetModalDriver(nullptr);
    afx::testing::SetMessageBoxHook(nullptr);
    EXPECT_EQ(dialog.GetSize(), 20);
    EXPECT_EQ(boxes, std::vector<CString>(2, "请输入8 至 32 之间的数!"));
}

TEST(ColorConfigDialogTest, ThePreviewRunsFromTheStartToTheEndColour)
{
    CColorConfigDlg dialog;
    EXPECT_EQ(dialog.m_crStart, RGB(141, 235, 227));
    EXPECT_EQ(dialog.m_crEnd, RGB(22, 124, 117));
    afx::testing::SetModalDriver([](CDialog& shown) {
        CWnd* preview = shown.GetDlgItem(3192);
        ASSERT_NE(preview, nullptr);
        CRect area;
        preview->GetWindowRect(&area);
        shown.ScreenToClient(&area);
        const QImage picture = shown.GetWidget()->grab().toImage();
        const int y = area.CenterPoint().y;
        EXPECT_EQ(picture.pixelColor(area.left + 1, y), QColor(141, 235, 227));
        EXPECT_EQ(picture.pixelColor(area.right - 2, y), QColor(22, 124, 117));
        afx::testing::PressButton(shown, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    afx::testing::SetModalDriver(nullptr);
}

TEST_F(LegendTest, TheEventIconDialogGivesTheEventAnotherIcon)
{
    ASSERT_NE(g_sysProject, nullptr);
    g_sysProject->SetTables(MakeDefaultIETable(), MakeDefaultEvents());
    const CString name = StreamLayerName("掉话", MapLayerEvent);
    ASSERT_NE(AddStyledLayer(name, MapLayerEvent, 1, ""), nullptr);
    Legend().UpdateLayer(name);
    Legend().SelectItem(Legend().FindLayerItem(name));
    const int before = g_project->GetEventBmpID("掉话");
    int chosen = 0;
    afx::testing::SetModalDriver([&](CDialog& dialog) {
        CString shown;
        dialog.GetDlgItem(3138)->GetWindowText(shown);
        EXPECT_EQ(shown, "掉话");
        auto* icons = static_cast<CComboBox*>(dialog.GetDlgItem(3139));
        ASSERT_GT(icons->GetCount(), 1);
        EXPECT_EQ(static_cast<int>(icons->GetItemData(icons->GetCurSel())), before);
        const int other = icons->GetCurSel() == 0 ? 1 : 0;
        chosen = static_cast<int>(icons->GetItemData(other));
        afx::testing::SelectComboItem(icons, other);
        afx::testing::PressButton(dialog, IDOK);
    });
    Legend().SendMessage(WM_COMMAND, kCmdModifyLegend, 0);
    afx::testing::SetModalDriver(nullptr);
    EXPECT_NE(chosen, before);
    EXPECT_EQ(g_project->GetEventBmpID("掉话"), chosen);
    EXPECT_TRUE(g_project->GetEvents()->GetEventByEventName("掉话")->m_bModify);
}
