// The layer control dialog, opened by the map window's command and driven as a user drives it.

#include "afx/controls/list/CXListCtrl.h"
#include "afx/dialogs/CColorDialog.h"
#include "afx/dialogs/CDialog.h"
#include "afx/dialogs/CFileDialog.h"
#include "afx/dialogs/DialogTesting.h"
#include "support/LegendTestSupport.h"
#include "view/MapCommandIds.h"

#include <QFileInfo>
#include <QTemporaryDir>

// Opens the layer control dialog through the map frame's command and checks that its buttons and
// boxes act on the map, the legend and the stored settings alike. Run passes the driver both the
// dialog and its list, and Select sets the rows that the buttons then work on. MapOrder and
// LegendOrder shorten the two orders to one letter per stream, so that a move can be compared as a
// short string. Row 0 of the list is the layer at index 0 of the map.
class LayerControlDialogTest : public LegendTest {
protected:
    void SetUp() override
    {
        LegendTest::SetUp();
        // A new layer goes in at index 0, so adding C, B, A gives the order ABC.
        for (const char* stream : {"C", "B", "A"}) {
            const CString name = StreamLayerName("PCCPCH_RSCP", MapLayerIE, stream);
            ASSERT_NE(AddStyledLayer(name, MapLayerIE, RENDER_BY_COLOR, "PCCPCHRSCP", {"-80"}), nullptr);
        }
        Legend().RebuildAll();
    }
    void Run(std::function<void(CDialog&, CXListCtrl&)> driver)
    {
        // The driver captured here by reference is a parameter of Run, so the hook must be cleared
        // before Run returns.
        afx::testing::SetModalDriver(
            [&](CDialog& dialog) { driver(dialog, *static_cast<CXListCtrl*>(dialog.GetDlgItem(3149))); });
        view->GetParentFrame()->SendMessage(WM_COMMAND, kCmdMapToolsLayerControl, 0);
        afx::testing::SetModalDriver(nullptr);
    }
    static void Select(CXListCtrl& list, std::initializer_list<int> rows)
    {
        // Row -1 addresses all rows: the old selection is dropped first, otherwise rows from an
        // earlier step would move or be deleted too.
        list.SetItemState(-1, 0, LVIS_SELECTED);
        for (const int row : rows)
            list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    // The streams of the map's layers in drawing order.
    std::string MapOrder()
    {
        std::string order;
        for (int i = 0; i < Manager().GetMapLayerCount(); ++i)
            order += GetStreamByLayerName(Manager().GetMapLayerName(i)).GetString();
        return order;
    }
    std::string LegendOrder()
    {
        std::string order;
        for (HTREEITEM root = Legend().GetRootItem(); root; root = Legend().GetNextSiblingItem(root))
            order += GetStreamByLayerName(Legend().GetItemLayerName(root)).GetString();
        return order;
    }
};

TEST_F(LayerControlDialogTest, RowsMoveOnePlaceAndABlockAtTheEdgeStays)
{
    ASSERT_EQ(MapOrder(), "ABC");
    Run([](CDialog& dialog, CXListCtrl& list) {
        EXPECT_EQ(list.GetItemCount(), 3);
        // B and C already fill the last two rows. If C stayed while B moved, the two would swap;
        // the block stays whole and the order is still ABC.
        Select(list, {1, 2});
        afx::testing::PressButton(dialog, 3165);  // down: the block at the bottom stays
        // A and B go down one row together and C comes up past them: ABC becomes CAB.
        Select(list, {0, 1});
        afx::testing::PressButton(dialog, 3165);  // down: both one place
        afx::testing::PressButton(dialog, IDOK);
    });
    EXPECT_EQ(MapOrder(), "CAB");
    EXPECT_EQ(LegendOrder(), "CAB");

    Run([](CDialog& dialog, CXListCtrl& list) {
        // Row 2 of CAB is B, and moving it to the top gives BCA.
        Select(list, {2});
        afx::testing::PressButton(dialog, 3160);  // to the top
        afx::testing::PressKey(dialog, VK_ESCAPE);
    });
    // Left with Escape: the order changed meanwhile, and the legend follows it.
    EXPECT_EQ(MapOrder(), "BCA");
    EXPECT_EQ(LegendOrder(), "BCA");
}

TEST_F(LayerControlDialogTest, BoxesAreStoredOnOkForEverySelectedRowAndNotOnEscape)
{
    const CString a = StreamLayerName("PCCPCH_RSCP", MapLayerIE, "A");
    Run([](CDialog& dialog, CXListCtrl& list) {
        // Row 0 is layer A. Unlike the moves, which reach the map even when Escape closes the
        // dialog, a changed box is dropped.
        list.SetCheckbox(0, 0, 0);
        afx::testing::PressKey(dialog, VK_ESCAPE);
    });
    EXPECT_TRUE(g_project->GetMapLayerSettingByName(a)->GetLayerVisibility());

    Run([](CDialog& dialog, CXListCtrl& list) {
        list.SetCheckbox(0, 0, 0);
        // Column 0 holds the visibility and column 2 the selected flag, as the two settings
        // checked below show.
        list.SetCheckbox(0, 2, 0);
        afx::testing::PressButton(dialog, IDOK);
    });
    EXPECT_FALSE(g_project->GetMapLayerSettingByName(a)->GetLayerVisibility());
    EXPECT_FALSE(g_project->GetMapLayerSettingByName(a)->GetLayerSelected());
    EXPECT_FALSE(Manager().GetMapLayer(a).GetVisible());
}

TEST_F(LayerControlDialogTest, DeleteNeedsASelectionAndRemovesTheSelectedLayers)
{
    Run([](CDialog& dialog, CXListCtrl& list) {
        Select(list, {});
        afx::testing::PressButton(dialog, 3152);
        // Rows A and C go in one press. The list shrinks at once, before OK, and B is what remains
        // in the map and the legend.
        Select(list, {0, 2});
        afx::testing::PressButton(dialog, 3152);
        EXPECT_EQ(list.GetItemCount(), 1);
        afx::testing::PressButton(dialog, IDOK);
    });
    EXPECT_EQ(boxes, (std::vector<CString>{}));  // the button is disabled without a selection
    EXPECT_EQ(MapOrder(), "B");
    EXPECT_EQ(LegendOrder(), "B");
}

TEST_F(LayerControlDialogTest, AColourThatCannotBeStoredIsReported)
{
    // A plain layer whose files the window did not record: its colour cannot be kept.
    ASSERT_NE(MakeLayer("背景"), nullptr);
    g_project->AddMapLayerSetting(CMapLayerSetting("背景", MapLayerShapefile));
    // The chooser answers in place of the colour dialog, so no second window has to be driven from
    // within the first.
    afx::testing::SetColorDialogChooser([](COLORREF) { return std::optional<COLORREF>(RGB(0x10, 0, 0)); });
    Run([](CDialog& dialog, CXListCtrl& list) {
        // The layer's row is looked up by the name in column 3 instead of assuming where the new
        // layer was inserted.
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (list.GetItemText(row, 3) == "背景")
                Select(list, {row});
        afx::testing::PressButton(dialog, 3182);
        afx::testing::PressButton(dialog, IDOK);
    });
    afx::testing::SetColorDialogChooser(nullptr);
    EXPECT_EQ(boxes, (std::vector<CString>{"图层颜色保存失败!"}));
}

TEST_F(LayerControlDialogTest, ExportCopiesTheLayersFilesAndAFailedCopyIsTold)
{
    QTemporaryDir target;
    ASSERT_TRUE(target.isValid());
    const auto exportTo = [this](const QString& path) {
        // Messages of the previous export are dropped, so the comparison after a call sees that
        // call's message alone.
        boxes.clear();
        afx::testing::SetFileDialogChooser([path](const afx::testing::FileDialogRequest&) {
            return std::optional<std::vector<std::string>>({path.toStdString()});
        });
        Run([](CDialog& dialog, CXListCtrl& list) {
            Select(list, {0});
            afx::testing::PressButton(dialog, 3154);
            afx::testing::PressButton(dialog, IDOK);
        });
        afx::testing::SetFileDialogChooser(nullptr);
    };
    exportTo(target.filePath("a.shp"));
    EXPECT_EQ(boxes, (std::vector<CString>{"图层输出成功!"}));
    // A shapefile is a set of files: the chosen name ends in .shp, and the index and attribute
    // files must arrive beside it under the same base name.
    for (const char* file : {"a.shp", "a.shx", "a.dbf"})
        EXPECT_TRUE(QFileInfo::exists(target.filePath(file))) << file;

    // A folder that is not there takes no copy.
    exportTo(target.filePath("gone/b.shp"));
    EXPECT_EQ(boxes, (std::vector<CString>{"复制图层文件失败!"}));
    EXPECT_FALSE(QFileInfo::exists(target.filePath("gone/b.shp")));
}
