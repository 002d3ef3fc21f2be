/*
 * Connects Qt signals and focus events of edit, button, combo and list widgets to WM_COMMAND
 * notifications for the parent window. WireControlNotifications picks the wiring by control kind.
 * From then on each signal runs a lambda, and each focus event the filter, that ends in
 * NotifyParent. The connections use the control itself as context, so they end with it. Wiring the
 * same control twice would send its notifications twice.
 */
#include "afx/controls/ControlNotifications.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include "afx/controls/ComboBoxWidget.h"
#include "afx/core/Constants.h"
#include "afx/window/CWnd.h"
#include "afx/window/WindowRegistry.h"

namespace afx {
namespace {

// Turns focus changes of a control (and of the parts it is made of) into notifications.
class FocusNotifier : public QObject {
public:
    // The control becomes the QObject parent and so owns the notifier, which is why callers create
    // it with new and never delete it.
    FocusNotifier(QWidget* control, int setFocusCode, int killFocusCode)
        : QObject(control), m_control(control), m_setFocus(setFocusCode), m_killFocus(killFocusCode)
    {
        control->installEventFilter(this);
    }

    // For parts that take the focus in the control's place, such as the line edit of an editable
    // combo box.
    void Watch(QWidget* part) { part->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
            return false;
        // A drop-down list taking the focus for a moment does not count, nor do moves
        // between the control's own parts.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason)
            return false;
        // The application's focus widget decides, not the event type: when focus moves from a
        // combo box to its own edit, the result stays true and nothing is sent.
        const bool focused = m_control->hasFocus() || m_control->isAncestorOf(QApplication::focusWidget());
        if (focused == m_focused)
            return false;
        // Stored before the notification goes out, because the parent's handler may move the focus
        // and re-enter this filter, which must then compare with the new state.
        m_focused = focused;
        NotifyParent(m_control, focused ? m_setFocus : m_killFocus);
        // The event is only observed; returning true would keep it from the widget.
        return false;
    }

private:
    QWidget* m_control;
    int m_setFocus;
    int m_killFocus;
    bool m_focused = false;
};

void WireEdit(QWidget* control)
{
    // EN_UPDATE goes out before EN_CHANGE, both after the text has already changed.
    const auto changed = [control] {
        NotifyParent(control, EN_UPDATE);
        NotifyParent(control, EN_CHANGE);
    };
    if (auto* line = qobject_cast<QLineEdit*>(control))
        QObject::connect(line, &QLineEdit::textChanged, control, changed);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        QObject::connect(plain, &QPlainTextEdit::textChanged, control, changed);
    new FocusNotifier(control, EN_SETFOCUS, EN_KILLFOCUS);
}

void WireCombo(ComboBoxWidget* combo)
{
    // QComboBox emits activated only for a user's choice, even when the same item is picked again;
    // currentIndexChanged would also fire for changes made by code.
    QObject::connect(combo, &QComboBox::activated, combo, [combo] {
        NotifyParent(combo, CBN_SELCHANGE);
        NotifyParent(combo, CBN_SELENDOK);
    });
    QObject::connect(combo, &ComboBoxWidget::droppingDown, combo, [combo] { NotifyParent(combo, CBN_DROPDOWN); });
    QObject::connect(combo, &ComboBoxWidget::closedUp, combo, [combo] { NotifyParent(combo, CBN_CLOSEUP); });
    auto* focus = new FocusNotifier(combo, CBN_SETFOCUS, CBN_KILLFOCUS);
    // Only an editable combo box has a line edit, and it is looked up once here. Its textEdited
    // signal, unlike textChanged, stays silent when code sets the text.
    if (QLineEdit* edit = combo->lineEdit()) {
        QObject::connect(edit, &QLineEdit::textEdited, combo, [combo] {
            NotifyParent(combo, CBN_EDITUPDATE);
            NotifyParent(combo, CBN_EDITCHANGE);
        });
        focus->Watch(edit);
    }
}

void WireList(QListWidget* list, DWORD style)
{
    if (!(style & LBS_NOTIFY))
        return;
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [list] { NotifyParent(list, LBN_SELCHANGE); });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list, [list] { NotifyParent(list, LBN_DBLCLK); });
}

}  // namespace

void NotifyParent(QWidget* control, int code)
{
    QWidget* parent = control->parentWidget();
    CWnd* parentWnd = parent ? CWnd::FromHandlePermanent(parent) : nullptr;
    if (!parentWnd)
        return;
    // The id fills the low word and the code the high word: id 5 with code 1 gives wParam
    // 0x00010005.
    const auto id = static_cast<WORD>(WindowRegistry::ControlId(control));
    parentWnd->SendMessage(WM_COMMAND, MAKEWPARAM(id, static_cast<WORD>(code)), reinterpret_cast<LPARAM>(control));
}

void WireControlNotifications(QWidget* control, ControlKind kind, DWORD style)
{
    switch (kind) {
    case ControlKind::Edit: WireEdit(control); break;
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::CheckBox:
    case ControlKind::ThreeState:
    case ControlKind::RadioButton:
        // A widget whose class does not fit its kind is left unwired, without an error.
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            QObject::connect(button, &QAbstractButton::clicked, button, [button] { NotifyParent(button, BN_CLICKED); });
        break;
    case ControlKind::ComboBox:
        if (auto* combo = qobject_cast<ComboBoxWidget*>(control))
            WireCombo(combo);
        break;
    case ControlKind::ListBox:
        if (auto* list = qobject_cast<QListWidget*>(control))
            WireList(list, style);
        break;
    default: break;
    }
}

}  // namespace afx
