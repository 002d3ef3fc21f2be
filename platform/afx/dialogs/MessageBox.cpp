/*
 * Shows a message box and maps the button pressed to its ID answer. AfxMessageBox and
 * CWnd::MessageBox differ in the owner and caption they pass to ShowMessageBox, which settles the
 * caption and either asks the hook or builds a Qt box in RunQtBox. The hook is shared by the whole
 * process and stays until it is replaced.
 */
#include "afx/dialogs/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <array>
#include <utility>
#include <vector>

#include "afx/core/CWinApp.h"
#include "afx/resources/ResourceRegistry.h"
#include "afx/window/CWnd.h"

namespace afx::testing {
namespace {

MessageBoxHook& Hook()
{
    static MessageBoxHook hook;
    return hook;
}

}  // namespace

void SetMessageBoxHook(MessageBoxHook hook)
{
    Hook() = std::move(hook);
}

}  // namespace afx::testing

namespace {

// One button: Qt's kind, which gives its role, the answer returned and the label that replaces
// Qt's own.
struct BoxButton {
    QMessageBox::StandardButton button;
    int answer;
    const char* text;
};

// The buttons of each MB_ type, in the order they are shown (MB_DEFBUTTONn counts in it).
std::vector<BoxButton> ButtonsOf(UINT type)
{
    const BoxButton ok{QMessageBox::Ok, IDOK, "确定"};
    const BoxButton cancel{QMessageBox::Cancel, IDCANCEL, "取消"};
    const BoxButton yes{QMessageBox::Yes, IDYES, "是(&Y)"};
    const BoxButton no{QMessageBox::No, IDNO, "否(&N)"};
    const BoxButton abort{QMessageBox::Abort, IDABORT, "中止(&A)"};
    const BoxButton retry{QMessageBox::Retry, IDRETRY, "重试(&R)"};
    const BoxButton ignore{QMessageBox::Ignore, IDIGNORE, "忽略(&I)"};
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {ok, cancel};
    case MB_ABORTRETRYIGNORE: return {abort, retry, ignore};
    case MB_YESNOCANCEL: return {yes, no, cancel};
    case MB_YESNO: return {yes, no};
    case MB_RETRYCANCEL: return {retry, cancel};
    // MB_OK comes here, as does any type not listed, so the list is never empty.
    default: return {ok};
    }
}

QMessageBox::Icon IconOf(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

int RunQtBox(QWidget* owner, const CString& text, const CString& caption, UINT type)
{
    QMessageBox box(IconOf(type), caption.ToQString(), text.ToQString(), QMessageBox::NoButton, owner);
    const std::vector<BoxButton> buttons = ButtonsOf(type);
    std::vector<std::pair<QAbstractButton*, int>> answers;
    for (const BoxButton& b : buttons) {
        QPushButton* button = box.addButton(b.button);
        button->setText(QString::fromUtf8(b.text));
        // Pairs each widget with its answer, since the result is found by comparing pointers after
        // the box closes.
        answers.emplace_back(button, b.answer);
    }
    // The default button sits in bits 8 and up: MB_DEFBUTTON2, 0x100, gives index 1. An index past
    // the last button sets no default.
    const auto defaultIndex = static_cast<std::size_t>((type & MB_DEFMASK) >> 8);
    if (defaultIndex < answers.size())
        box.setDefaultButton(static_cast<QPushButton*>(answers[defaultIndex].first));
    // Escape answers Cancel where there is one, OK on a box with OK alone.
    for (const auto& [button, answer] : answers) {
        if (answer == IDCANCEL || (answers.size() == 1 && answer == IDOK))
            box.setEscapeButton(button);
    }
    box.exec();
    for (const auto& [button, answer] : answers) {
        if (box.clickedButton() == button)
            return answer;
    }
    // Reached when the box closed with no button of the list clicked.
    return IDCANCEL;
}

int ShowMessageBox(QWidget* owner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    // Only a null caption takes the application's name; an empty one stays empty. The hook sees
    // the settled caption.
    afx::testing::MessageBoxRecord record{CString(lpszText), CString(lpszCaption ? lpszCaption : AfxGetAppName()),
                                          nType};
    if (const auto& hook = afx::testing::Hook())
        return hook(record);
    return RunQtBox(owner, record.text, record.caption, nType);
}

}  // namespace

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT)
{
    return ShowMessageBox(QApplication::activeWindow(), lpszText, nullptr, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    const std::string* text = afx::FindStringResource(nIDPrompt);
    const CString prompt = text ? CString(afx::SplitCommandString(*text).prompt) : CString();
    return AfxMessageBox(prompt, nType, nIDHelp);
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    // The owner is the top-level window, so a call on a child control ties the box to its whole
    // dialog.
    return ShowMessageBox(m_hWnd ? m_hWnd->window() : QApplication::activeWindow(), lpszText, lpszCaption, nType);
}
