// The style dialogs: the layer's marker style from the legend's "属性设置", the symbol size and
// the colour ramp.

#include "afx/controls/CComboBox.h"
#include "afx/dialogs/CDialog.h"
#include "afx/dialogs/DialogTesting.h"
#include "basekit/project/CEvents.h"
#include "legend/CColorConfigDlg.h"
#include "legend/CFontSizeDlg.h"
#include "legend/CStyleSetting.h"
#include "legend/LegendCommandIds.h"
#include "support/LegendTestSupport.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QPaintEvent>
#include <QWidget>

#include <algorithm>
#include <set>

TEST_F(LegendTest, PropertiesChangeTheLayersSymbolAndSize)
{
    const CString name = StreamLayerName("PCCPCH_RSCP", MapLayerIE);
    ASSERT_NE(AddStyledLayer(name, MapLayerIE, RENDER_BY_COLOR, "PCCPCHRSCP", {"-80"}), nullptr);
    Legend().UpdateLayer(name);
    Legend().SelectItem(Legend().FindLayerItem(name));
    CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(name);
    std::vector<CString> symbols;
    // The driver runs inside SendMessage below, while the dialog is open, so it can safely fill
    // the local list by reference. The controls are read and changed here because they belong to
    // the open dialog.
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
        // The entries start at code 33, so entry 5 is code 38, the symbol expected in the setting
        // after OK.
        afx::testing::SelectComboItem(combo, 5);
        afx::testing::TypeText(dialog.GetDlgItem(1138), "12");
        afx::testing::PressButton(dialog, IDOK);
    });
    Legend().SendMessage(WM_COMMAND, kCmdLayerProperties, 0);
    afx::testing::SetModalDriver(nullptr);
    // The codes 33 to 63, both included, make 31 entries.
    ASSERT_EQ(symbols.size(), 31u);
    EXPECT_EQ(symbols.front(), "33");
    EXPECT_EQ(symbols.back(), "63");
    EXPECT_EQ(setting->GetSymbol(), 38);
    EXPECT_EQ(setting->GetDefaultSize(), 12);
    // The flag marks the setting as changed, which storing the new values alone would not show.
    EXPECT_TRUE(setting->GetModifyFlag());
}

namespace {

// The pictures of the rows of the open symbol list, as the style dialog of the selected layer
// shows them with the layer's marker font set to font; and the areas of the dialog painted when
// the list closed up.
struct SymbolListPictures {
    std::vector<QImage> rows;
    std::vector<QRect> paintedOnCloseUp;
    QRect dialog;
};

// Records the areas a widget paints.
class PaintRecorder : public QObject {
public:
    // Keeps a reference to the caller's list, which must therefore outlive the recorder.
    explicit PaintRecorder(std::vector<QRect>& areas) : m_areas(areas) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_areas.push_back(static_cast<QPaintEvent*>(event)->rect());
        // Returning false passes the event on, so the widget still paints as usual while it is
        // being recorded.
        return false;
    }

private:
    std::vector<QRect>& m_areas;
};

// Opens the style dialog for the selected layer, takes a picture of every row of the symbol list,
// closes the list while recording what is painted, and cancels, so that the layer's style stays as
// the caller set it.
SymbolListPictures OpenSymbolList(CLegend& legend)
{
    SymbolListPictures pictures;
    afx::testing::SetModalDriver([&](CDialog& dialog) {
        auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(CStyleSetting::kSymbolComboId));
        ASSERT_NE(combo, nullptr);
        auto* box = qobject_cast<QComboBox*>(combo->GetSafeHwnd());
        ASSERT_NE(box, nullptr);
        combo->ShowDropDown(TRUE);
        QAbstractItemView* list = box->view();
        for (int row = 0; row < box->count(); ++row) {
            const QModelIndex index = box->model()->index(row, 0);
            // The list may be too short to show all its rows, so each one is scrolled into view
            // before the viewport is grabbed; otherwise its rectangle could lie outside the
            // picture.
            list->scrollTo(index);
            const QImage viewport = list->viewport()->grab().toImage();
            const QRect rect = list->visualRect(index);
            // The picture is in device pixels but the row's rectangle is in logical ones. At a
            // ratio of 2, a row 20 high covers 40 pixel lines, so position and size are both
            // scaled.
            const qreal scale = viewport.devicePixelRatio();
            pictures.rows.push_back(viewport.copy(QRect(rect.topLeft() * scale, rect.size() * scale)));
        }
        PaintRecorder recorder(pictures.paintedOnCloseUp);
        // The filter is in place just while the list closes, so paints from opening and scrolling
        // are not recorded. The repaint has to happen within this call, since one that came later
        // would be missed.
        dialog.GetWidget()->installEventFilter(&recorder);
        combo->ShowDropDown(FALSE);
        dialog.GetWidget()->removeEventFilter(&recorder);
        pictures.dialog = dialog.GetWidget()->rect();
        afx::testing::PressButton(dialog, IDCANCEL);
    });
    legend.SendMessage(WM_COMMAND, kCmdLayerProperties, 0);
    afx::testing::SetModalDriver(nullptr);
    return pictures;
}

// The pixels of the row that differ from its background (taken at its right end).
int InkOf(const QImage& row)
{
    // The right end is taken as background because the entry's character stands further left; a
    // row without any drawing then gives 0.
    const QRgb background = row.pixel(row.width() - 1, row.height() / 2);
    int ink = 0;
    for (int y = 0; y < row.height(); ++y)
        for (int x = 0; x < row.width(); ++x)
            ink += row.pixel(x, y) != background;
    return ink;
}

}  // namespace

TEST_F(LegendTest, TheSymbolListDrawsEachSymbolInTheLayersFontAndRepaintsOnClosingUp)
{
    const CString name = StreamLayerName("PCCPCH_RSCP", MapLayerIE);
    ASSERT_NE(AddStyledLayer(name, MapLayerIE, RENDER_BY_COLOR, "PCCPCHRSCP", {"-80"}), nullptr);
    Legend().UpdateLayer(name);
    Legend().SelectItem(Legend().FindLayerItem(name));
    CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(name);
    // Without a font name each entry shows its number.
    setting->SetFontName("");
    // These pictures are the baseline: a later row equal to the one here would still be showing
    // its number.
    const SymbolListPictures numbers = OpenSymbolList(Legend());
    ASSERT_EQ(numbers.rows.size(), 31u);
    // The marker font, which no system has, is drawn with the program's own shapes; a face the
    // system lacks is drawn with the font that stands in for it. Either way every entry shows
    // its own character, not its number.
    for (const char* font : {"ESRI Geometric Symbols", "No Such Symbol Font"}) {
        setting->SetFontName(font);
        const SymbolListPictures symbols = OpenSymbolList(Legend());
        ASSERT_EQ(symbols.rows.size(), 31u) << font;
        // The raw bytes of each picture serve as its key, so two codes drawn alike fall together
        // and the set ends up smaller than 31. That catches a font that draws the same box for
        // every missing character.
        std::set<QByteArray> distinct;
        for (std::size_t row = 0; row < symbols.rows.size(); ++row) {
            const QImage& picture = symbols.rows[row];
            EXPECT_GT(InkOf(picture), 0) << font << ", code " << 33 + row;
            EXPECT_NE(picture, numbers.rows[row]) << font << ", code " << 33 + row;
            distinct.insert(QByteArray(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes()));
        }
        EXPECT_EQ(distinct.size(), 31u) << font;
        // Closing the list up paints the whole dialog again.
        EXPECT_NE(std::find(symbols.paintedOnCloseUp.begin(), symbols.paintedOnCloseUp.end(), symbols.dialog),
                  symbols.paintedOnCloseUp.end())
            << font;
    }
}

// Works without the legend fixture, so it installs its own message hook. The hook answers each box
// with OK, which lets the dialog go on without a user.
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
        // The sizes 8 to 32 make 25 entries, and 12 is the fifth, at index 4.
        EXPECT_EQ(combo->GetCount(), 25);
        EXPECT_EQ(combo->GetCurSel(), 4);
        // The values just outside each end are tried. A refused OK leaves the dialog open, so the
        // same driver can go on and type the next value; the two refusals account for the two
        // messages expected below.
        for (const char* refused : {"7", "33"}) {
            afx::testing::TypeText(combo, refused);
            afx::testing::PressButton(shown, IDOK);
        }
        afx::testing::TypeText(combo, "20");
        afx::testing::PressButton(shown, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    afx::testing::SetModalDriver(nullptr);
    // The hook refers to the local list of messages, so it must be removed before that list goes
    // out of scope.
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
        // The preview's rectangle comes in screen coordinates, while the picture starts at the
        // dialog's own corner, so it is converted before it is used to pick pixels.
        shown.ScreenToClient(&area);
        const QImage picture = shown.GetWidget()->grab().toImage();
        const int y = area.CenterPoint().y;
        // The samples lie one pixel inside the preview at each side. The right edge of a CRect is
        // exclusive: right - 1 is the last column and right - 2 the one before it.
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
    // The system project is given the default parameter and event tables before the dialog opens,
    // so that the test does not depend on what an earlier one left there.
    g_sysProject->SetTables(MakeDefaultIETable(), MakeDefaultEvents());
    const CString name = StreamLayerName("掉话", MapLayerEvent);
    ASSERT_NE(AddStyledLayer(name, MapLayerEvent, RENDER_BY_COLOR, ""), nullptr);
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
        // An entry's item data is the icon's bitmap ID, the same number GetEventBmpID returns, so
        // the selected entry can be compared with the event's present icon.
        EXPECT_EQ(static_cast<int>(icons->GetItemData(icons->GetCurSel())), before);
        // Takes whichever of the first two entries is not selected, so the choice is a real change
        // wherever the event's icon stands in the list.
        const int other = icons->GetCurSel() == 0 ? 1 : 0;
        chosen = static_cast<int>(icons->GetItemData(other));
        afx::testing::SelectComboItem(icons, other);
        afx::testing::PressButton(dialog, IDOK);
    });
    Legend().SendMessage(WM_COMMAND, kCmdModifyLegend, 0);
    afx::testing::SetModalDriver(nullptr);
    // Makes sure that the dialog ran and picked a different icon; otherwise the next check could
    // pass without any change.
    EXPECT_NE(chosen, before);
    EXPECT_EQ(g_project->GetEventBmpID("掉话"), chosen);
    EXPECT_TRUE(g_project->GetEvents()->GetEventByEventName("掉话")->m_bModify);
}
