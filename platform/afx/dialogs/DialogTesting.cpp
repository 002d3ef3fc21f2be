/*
 * Plays a user's input on Qt widgets by sending events straight to them, each handled before the
 * call returns. TypeText, PressButton and SelectComboItem first activate the window and move the
 * focus, so that the control left behind reports losing it, and then act. The modal driver is one
 * process-wide function, kept in Driver() and replaced by SetModalDriver.
 */
#include "afx/dialogs/DialogTesting.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "afx/core/Constants.h"
#include "afx/dialogs/CDialog.h"

namespace afx::testing {
namespace {

ModalDriver& Driver()
{
    // Built on first use, so it is ready even during static initialisation.
    static ModalDriver driver;
    return driver;
}

void SendKey(QWidget* target, int key, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &release);
}

// Focus goes to widgets of the active window only; activation arrives as an event.
void ActivateWindowOf(QWidget* widget)
{
    QWidget* window = widget->window();
    if (window->isActiveWindow())
        return;
    window->activateWindow();
    QCoreApplication::processEvents();
}

void TakeFocus(QWidget* widget)
{
    ActivateWindowOf(widget);
    widget->setFocus(Qt::MouseFocusReason);
}

// The Qt key of a typed character: letters and digits have their own, the rest none.
int KeyOf(QChar ch)
{
    // Qt's codes for these keys equal the upper-case ASCII value: a gives 0x41, Key_A. For the
    // rest the event's text carries the character.
    if (ch.unicode() < 0x80 && ch.isLetterOrNumber())
        return ch.toUpper().unicode();
    if (ch == QLatin1Char(' '))
        return Qt::Key_Space;
    return Qt::Key_unknown;
}

}  // namespace

void SetModalDriver(ModalDriver driver)
{
    Driver() = std::move(driver);
}

const ModalDriver& CurrentModalDriver()
{
    return Driver();
}

BOOL TypeText(CWnd* control, LPCTSTR text)
{
    QWidget* widget = control ? control->m_hWnd : nullptr;
    // A combo box without an edit line gives null here and ends in FALSE.
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        widget = combo->lineEdit();
    auto* line = qobject_cast<QLineEdit*>(widget);
    auto* plain = qobject_cast<QPlainTextEdit*>(widget);
    if (!line && !plain)
        return FALSE;
    TakeFocus(widget);
    if (line)
        line->selectAll();
    else
        plain->selectAll();
    const QString typed = QString::fromUtf8(text ? text : "");
    if (typed.isEmpty()) {
        SendKey(widget, Qt::Key_Delete);
        return TRUE;
    }
    for (int i = 0; i < typed.size(); ++i) {
        const QChar ch = typed.at(i);
        // Dropped so that a CR LF pair presses Return once: a, CR, LF, b sends three keys.
        if (ch == QLatin1Char('\r'))
            continue;
        if (ch == QLatin1Char('\n')) {
            SendKey(widget, Qt::Key_Return, QStringLiteral("\r"));
            continue;
        }
        // A character outside the basic plane arrives as one key with both halves.
        const bool pair = ch.isHighSurrogate() && i + 1 < typed.size();
        SendKey(widget, KeyOf(ch), pair ? typed.mid(i++, 2) : QString(ch));
    }
    return TRUE;
}

BOOL PressButton(CDialog& dialog, int nID)
{
    CWnd* item = dialog.GetDlgItem(nID);
    auto* button = item ? qobject_cast<QAbstractButton*>(item->m_hWnd) : nullptr;
    if (!button || !button->isEnabled())
        return FALSE;
    // A button that takes no click focus leaves it where it was, as a mouse click would.
    if (button->focusPolicy() & Qt::ClickFocus)
        TakeFocus(button);
    button->click();
    return TRUE;
}

BOOL SelectComboItem(CWnd* combo, int index)
{
    auto* box = combo ? qobject_cast<QComboBox*>(combo->m_hWnd) : nullptr;
    if (!box || !box->isEnabled() || index < 0 || index >= box->count())
        return FALSE;
    TakeFocus(box);
    box->showPopup();
    // Qt closes the list first, then selects the item and reports it as activated.
    box->hidePopup();
    // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so both signals
    // are sent by hand, even when index was already current.
    box->setCurrentIndex(index);
    emit box->activated(index);
    emit box->textActivated(box->itemText(index));
    return TRUE;
}

void PressKey(CDialog& dialog, UINT vk)
{
    QWidget* target = QApplication::focusWidget();
    // The focus may be in another window, or nowhere; the key then goes to the dialog itself.
    if (!target || !dialog.m_hWnd->isAncestorOf(target))
        target = dialog.m_hWnd;
    switch (vk) {
    case VK_RETURN: SendKey(target, Qt::Key_Return, QStringLiteral("\r")); break;
    case VK_ESCAPE: SendKey(target, Qt::Key_Escape, QStringLiteral("\x1b")); break;
    case VK_TAB: SendKey(target, Qt::Key_Tab, QStringLiteral("\t")); break;
    case VK_SPACE: SendKey(target, Qt::Key_Space, QStringLiteral(" ")); break;
    default: break;
    }
}

}  // namespace afx::testing
