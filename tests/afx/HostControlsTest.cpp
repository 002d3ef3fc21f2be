// The host's small controls: the combo box that tips long items, and the colour box that
// lets the user pick before its parent hears the click.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QToolTip>
#include <string>
#include <vector>

#include "afx/controls/CColorBox.h"
#include "afx/controls/CXTipComboBox.h"
#include "afx/controls/ComboTipFilter.h"
#include "afx/dialogs/CColorDialog.h"

namespace {

constexpr UINT kStartBox = 3187;

// Reads the box's colour inside the click handler, so the record shows what a parent finds at the
// moment of the notification, not after the click has returned.
class BoxParent : public CWnd {
public:
    // Not owned, and to be set before the first click, because the handler dereferences it.
    CColorBox* box = nullptr;
    std::vector<COLORREF> seen;

    afx_msg void OnStartColor() { seen.push_back(box->GetColor()); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BoxParent, CWnd)
ON_BN_CLICKED(kStartBox, &BoxParent::OnStartColor)
END_MESSAGE_MAP()

TEST(HostControlsTest, TipShowsOnlyForTextsThatDoNotFit)
{
    const QFontMetrics metrics(QApplication::font());
    const QString shortText = "RSRP";
    const QString longText = "Reference signal received power of the serving cell";
    EXPECT_TRUE(ComboTipFilter::TipFor(metrics, shortText, 100).isEmpty());
    EXPECT_EQ(ComboTipFilter::TipFor(metrics, longText, 100), longText);
    // The available width is the text's own width plus 20 pixels, so even the long text fits and
    // needs no tip.
    EXPECT_TRUE(ComboTipFilter::TipFor(metrics, longText, metrics.horizontalAdvance(longText) + 20).isEmpty());
}

TEST(HostControlsTest, TipComboShowsTheFullTextOfALongItem)
{
    CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 300, 200}, nullptr, 0));
    CXTipComboBox combo;
    // The box is only 80 pixels wide, from 10 to 90, far too narrow for the text below.
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, RECT{10, 10, 90, 200}, &parent, 3145));
    const std::string longText = "Reference signal received power of the serving cell";
    combo.AddString(longText.c_str());
    combo.SetCurSel(0);
    QApplication::processEvents();

    auto* box = qobject_cast<QComboBox*>(combo.GetWidget());
    ASSERT_NE(box, nullptr);
    // Sending the event directly avoids waiting for a hover, and sendEvent returns after delivery,
    // so the tip can be read at once.
    QHelpEvent help(QEvent::ToolTip, QPoint(10, 10), box->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(box, &help);
    EXPECT_EQ(QToolTip::text(), QString::fromStdString(longText));
    // The tip belongs to the whole application and would otherwise stay up for later tests.
    QToolTip::hideText();
    combo.DestroyWindow();
    parent.DestroyWindow();
}

TEST(HostControlsTest, ColourBoxPicksBeforeTheParentHearsTheClick)
{
    BoxParent parent;
    ASSERT_TRUE(parent.Create(nullptr, "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 300, 200}, nullptr, 0));
    CColorBox box;
    parent.box = &box;
    ASSERT_TRUE(box.Create("开始", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, RECT{10, 10, 110, 40}, &parent, kStartBox));
    box.SetColor(RGB(141, 235, 227));
    EXPECT_EQ(box.GetColor(), RGB(141, 235, 227));

    std::vector<COLORREF> offered;
    // A value means the user picked that colour, an empty optional means cancel. The chooser
    // captures it by reference, so resetting it later changes the answer of the same chooser.
    std::optional<COLORREF> answer = RGB(22, 124, 117);
    afx::testing::SetColorDialogChooser([&](COLORREF initial) {
        offered.push_back(initial);
        return answer;
    });
    auto* button = qobject_cast<QAbstractButton*>(box.GetWidget());
    ASSERT_NE(button, nullptr);
    button->click();
    // The chooser is offered the colour set before, while the parent already sees the new one: the
    // pick is stored before the click is reported.
    EXPECT_EQ(offered, (std::vector<COLORREF>{RGB(141, 235, 227)}));
    EXPECT_EQ(parent.seen, (std::vector<COLORREF>{RGB(22, 124, 117)}));
    // The button's icon has to follow the pick too; its centre is sampled to stay clear of an
    // edge.
    const QImage swatch = button->icon().pixmap(button->iconSize()).toImage();
    EXPECT_EQ(swatch.pixelColor(swatch.width() / 2, swatch.height() / 2), QColor(22, 124, 117));

    // Cancel keeps the colour; the parent still hears the click.
    answer.reset();
    button->click();
    EXPECT_EQ(box.GetColor(), RGB(22, 124, 117));
    EXPECT_EQ(parent.seen.size(), 2u);
    // The chooser refers to locals of this test, so it must be removed before they go out of
    // scope.
    afx::testing::SetColorDialogChooser(nullptr);
    box.DestroyWindow();
    parent.DestroyWindow();
}

}  // namespace
