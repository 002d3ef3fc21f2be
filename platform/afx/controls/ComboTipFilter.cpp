/*
 * Answers tooltip events for a combo box and its list, showing a text only when it is wider than
 * its room. Install puts one filter on the box and on the list's viewport; eventFilter tells them
 * apart by the watched object, measures with TipFor and lets ShowTip show or hide the tip.
 */
#include "afx/controls/ComboTipFilter.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHelpEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolTip>

namespace {

const char* const kInstalled = "geopaneComboTips";

// Room the list and the box keep around an item's text.
constexpr int kTextMargin = 8;

bool ShowTip(QHelpEvent* help, const QString& tip, QWidget* over)
{
    // An empty tip hides one left from another item; returning true ends the event, so no other
    // tooltip follows.
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, over);
    return true;
}

}  // namespace

ComboTipFilter::ComboTipFilter(QComboBox* combo) : QObject(combo), m_combo(combo) {}

void ComboTipFilter::Install(QComboBox* combo)
{
    // The property marks a box that has its filter already; a null box, as from a failed
    // qobject_cast, is ignored.
    if (!combo || combo->property(kInstalled).toBool())
        return;
    combo->setProperty(kInstalled, true);
    auto* filter = new ComboTipFilter(combo);
    combo->installEventFilter(filter);
    combo->view()->viewport()->installEventFilter(filter);
}

QString ComboTipFilter::TipFor(const QFontMetrics& metrics, const QString& text, int width)
{
    // In a width of 100, a text 92 wide comes to exactly 100 and fits; one of 93 gets a tip.
    return metrics.horizontalAdvance(text) + kTextMargin > width ? text : QString();
}

bool ComboTipFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return false;
    auto* help = static_cast<QHelpEvent*>(event);
    QAbstractItemView* view = m_combo->view();
    if (watched == view->viewport()) {
        const QModelIndex index = view->indexAt(help->pos());
        const QString tip = index.isValid()
                                ? TipFor(view->fontMetrics(), index.data().toString(), view->visualRect(index).width())
                                : QString();
        return ShowTip(help, tip, view->viewport());
    }
    if (watched == m_combo) {
        QStyleOptionComboBox option;
        option.initFrom(m_combo);
        option.editable = m_combo->isEditable();
        const QRect text =
            m_combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, m_combo);
        return ShowTip(help, TipFor(m_combo->fontMetrics(), m_combo->currentText(), text.width()), m_combo);
    }
    return false;
}
