/*
 * Implements radio button groups from sibling order and the WS_GROUP style in place of Qt's own
 * exclusivity. A click reaches nextCheckState, which uses Group to find the buttons to clear.
 */
#include "afx/controls/RadioButtonWidget.h"

#include <algorithm>

#include "afx/core/Constants.h"
#include "afx/window/WindowRegistry.h"

namespace afx {

RadioButtonWidget::RadioButtonWidget(bool automatic, QWidget* parent) : QRadioButton(parent), m_automatic(automatic)
{
    // Qt would otherwise treat all radio buttons of one parent as a single group and clear the
    // others on every setChecked(true).
    setAutoExclusive(false);
}

std::vector<QAbstractButton*> RadioButtonWidget::Group(QWidget* member)
{
    QWidget* parent = member ? member->parentWidget() : nullptr;
    if (!parent)
        return {};
    std::vector<QWidget*> siblings;
    for (QObject* child : parent->children()) {
        if (child->isWidgetType())
            siblings.push_back(static_cast<QWidget*>(child));
    }
    const auto isGroupStart = [](QWidget* w) { return (WindowRegistry::Style(w) & WS_GROUP) != 0; };
    const auto at = std::find(siblings.begin(), siblings.end(), member);
    auto first = at;
    // Stops at once if the member itself starts a group, and at the first sibling if none before
    // it does.
    while (first != siblings.begin() && !isGroupStart(*first))
        --first;
    std::vector<QAbstractButton*> group;
    for (auto it = first; it != siblings.end(); ++it) {
        if (it != first && isGroupStart(*it))
            break;
        // Other widgets in between are left out but do not end the group, unless they carry
        // WS_GROUP.
        if (auto* radio = qobject_cast<QRadioButton*>(*it))
            group.push_back(radio);
    }
    return group;
}

// Qt calls this before it emits clicked, so a click handler already sees the new checks.
void RadioButtonWidget::nextCheckState()
{
    if (!m_automatic)
        return;
    for (QAbstractButton* other : Group(this)) {
        if (other != this)
            other->setChecked(false);
    }
    setChecked(true);
}

}  // namespace afx
