// The label settings dialog over business and plain layers, driven headless.

#include "afx/controls/CComboBox.h"
#include "afx/dialogs/CDialog.h"
#include "afx/dialogs/DialogTesting.h"
#include "legend/CLabelSettingDlg.h"
#include "support/LegendTestSupport.h"

// Drives the label settings dialog over one IE layer and one plain layer and checks which fields
// end up in their settings. Run builds a new dialog for the named layers, lets the given driver
// act while it is modal and returns its result. Since no dialog object is reused, what a later Run
// shows must come from the stored settings. The control numbers come in pairs, a check box and the
// combo box of the same label, which Pick sets together.
class LabelSettingDialogTest : public LegendTest {
protected:
    void SetUp() override
    {
        LegendTest::SetUp();
        business = StreamLayerName("PCCPCH_RSCP", MapLayerIE);
        ASSERT_NE(AddStyledLayer(business, MapLayerIE, RENDER_BY_COLOR, "PCCPCHRSCP", {"-80"}), nullptr);
        ASSERT_NE(MakeLayer("背景"), nullptr);
        g_project->AddMapLayerSetting(CMapLayerSetting("背景", MapLayerShapefile));
    }
    INT_PTR Run(std::vector<CString> names, std::function<void(CDialog&)> driver)
    {
        CLabelSettingDlg dialog;
        dialog.SetLayers(&Manager(), std::move(names));
        afx::testing::SetModalDriver(std::move(driver));
        const INT_PTR result = dialog.DoModal();
        afx::testing::SetModalDriver(nullptr);
        return result;
    }
    static void Pick(CDialog& dialog, int check, int combo, const char* text)
    {
        // Pressing toggles the box, so Pick suits a label that is not ticked yet; on a ticked one
        // it would clear the tick.
        afx::testing::PressButton(dialog, check);
        auto* box = static_cast<CComboBox*>(dialog.GetDlgItem(combo));
        // The search covers the whole list and needs the full text, so a field whose name merely
        // begins with the text is not picked.
        afx::testing::SelectComboItem(box, box->FindStringExact(-1, text));
    }
    CMapLayerSetting* Setting(const CString& name) { return g_project->GetMapLayerSettingByName(name); }

    CString business;
};

TEST_F(LabelSettingDialogTest, ABusinessLayerIsLabelledThroughItsLabelFieldFromTheTickedFields)
{
    std::vector<CString> listed;
    EXPECT_EQ(Run({business},
                  [&](CDialog& dialog) {
                      auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(3147));
                      for (int i = 0; i < combo->GetCount(); ++i) {
                          CString text;
                          combo->GetLBText(i, text);
                          listed.push_back(text);
                      }
                      Pick(dialog, 3177, 3147, "CellName");
                      // The third label is ticked and the second skipped, yet the stored list has
                      // no gap: two entries, which fill labels 1 and 2 on reopening.
                      Pick(dialog, 3179, 3176, "PCCPCH_RSCP");
                      afx::testing::PressButton(dialog, IDOK);
                  }),
              IDOK);
    // The list is in alphabetical order and leaves out CUST_LABEL, the field the labels are
    // written to.
    EXPECT_EQ(listed, (std::vector<CString>{"CellName", "MessageID", "Note", "PCCPCH_RSCP"}));
    // The combo shows PCCPCH_RSCP while the setting stores the field name PCCPCHRSCP.
    EXPECT_EQ(Setting(business)->GetCustomLabel(), (std::vector<CString>{"CellName", "PCCPCHRSCP"}));
    EXPECT_EQ(Setting(business)->GetLabelItemName(), "CUST_LABEL");

    // Opened again, the stored fields fill labels 1 and 2; OK with nothing ticked clears them.
    Run({business}, [](CDialog& dialog) {
        CString first;
        CString second;
        dialog.GetDlgItem(3147)->GetWindowText(first);
        dialog.GetDlgItem(3175)->GetWindowText(second);
        EXPECT_EQ(first, "CellName");
        EXPECT_EQ(second, "PCCPCH_RSCP");
        // Both boxes open ticked because of the stored fields, so one press on each unticks them.
        afx::testing::PressButton(dialog, 3177);
        afx::testing::PressButton(dialog, 3178);
        afx::testing::PressButton(dialog, IDOK);
    });
    EXPECT_TRUE(Setting(business)->GetCustomLabel().empty());
    EXPECT_TRUE(Setting(business)->GetLabelItemName().IsEmpty());
}

TEST_F(LabelSettingDialogTest, APlainLayerTakesOneFieldAndCancelWritesNothing)
{
    Run({"背景"}, [](CDialog& dialog) {
        // The second and third labels are disabled here, and the one field chosen becomes the
        // label field itself instead of CUST_LABEL.
        EXPECT_FALSE(dialog.GetDlgItem(3178)->IsWindowEnabled());
        EXPECT_FALSE(dialog.GetDlgItem(3179)->IsWindowEnabled());
        Pick(dialog, 3177, 3147, "Note");
        afx::testing::PressButton(dialog, IDOK);
    });
    EXPECT_EQ(Setting("背景")->GetCustomLabel(), (std::vector<CString>{"Note"}));
    EXPECT_EQ(Setting("背景")->GetLabelItemName(), "Note");

    // Two layers share one dialog; the first still has Note from the step above, which shows that
    // Cancel dropped CellName.
    EXPECT_EQ(Run({"背景", business},
                  [](CDialog& dialog) {
                      Pick(dialog, 3177, 3147, "CellName");
                      afx::testing::PressButton(dialog, IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_EQ(Setting("背景")->GetLabelItemName(), "Note");
}
