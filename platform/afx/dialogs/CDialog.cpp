/*
 * Builds dialogs from templates and runs them modally or modelessly on a QDialog. DoModal and
 * Create both go through Build, which creates the hidden window, then its controls, and then sends
 * WM_INITDIALOG. EndDialog records the result and closes or hides the window, and DoModal returns
 * the recorded code after destroying the widget. Enter, Escape and the close box are turned into
 * WM_COMMAND messages, so they take the same path through the message map as a button click.
 */
#include "afx/dialogs/CDialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include "afx/core/CWinApp.h"
#include "afx/dialogs/DialogBuilder.h"
#include "afx/dialogs/DialogTesting.h"
#include "afx/dialogs/DialogWidget.h"
#include "afx/resources/ResourceRegistry.h"
#include "afx/window/WindowRegistry.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

namespace {

// isVisibleTo asks whether the widget would show once the dialog does. This matters during
// WM_INITDIALOG, when the dialog is still hidden and isVisible would be false for its controls.
bool CanTakeFocus(const QWidget* widget, const QWidget* dialog)
{
    return widget != dialog && dialog->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) &&
           widget->isEnabled() && widget->isVisibleTo(dialog) && !widget->focusProxy();
}

void FocusControl(QWidget* control)
{
    control->setFocus(Qt::TabFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(control))
        line->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->selectAll();
}

}  // namespace

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd), m_nIDTemplate(nIDTemplate)
{}

CDialog::~CDialog() = default;

QWidget* CDialog::CreateWidget(const CREATESTRUCT& cs, QWidget* parent)
{
    auto* dialog = new afx::DialogWidget(parent);
    const auto style = static_cast<DWORD>(cs.style);
    // A WS_CHILD template without a parent falls through and becomes a window of its own.
    if ((style & WS_CHILD) && parent) {
        dialog->setWindowFlags(Qt::Widget);
    }
    else {
        // CustomizeWindowHint turns off the default title bar buttons, so the close box appears
        // only with WS_SYSMENU.
        Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
        if (style & WS_SYSMENU)
            flags |= Qt::WindowCloseButtonHint;
        dialog->setWindowFlags(flags);
    }
    return dialog;
}

BOOL CDialog::Build(UINT nIDTemplate, CWnd* pParentWnd)
{
    const afx::DialogTemplate* dialog = afx::FindDialogTemplate(nIDTemplate);
    // A dialog that already has a window is not built a second time; DoModal then answers -1 and
    // Create FALSE.
    if (!dialog || m_hWnd)
        return FALSE;
    m_nIDTemplate = nIDTemplate;
    // Reset before WM_INITDIALOG is sent, because OnInitDialog may already call EndDialog and
    // DoModal looks at the flag afterwards.
    m_ended = false;
    m_nModalResult = -1;

    const QFont font = afx::DialogUnits::TemplateFont(*dialog);
    const afx::DialogUnits units(font);
    const int width = units.ToPixelsX(dialog->rect.cx);
    const int height = units.ToPixelsY(dialog->rect.cy);
    const RECT rect{0, 0, width, height};
    // WS_VISIBLE is held back so that the window does not appear before its controls exist; Create
    // reads it from the template again once Build is done.
    if (!CreateEx(dialog->exStyle, nullptr, dialog->caption.c_str(), dialog->style & ~WS_VISIBLE, rect, pParentWnd, 0))
        return FALSE;
    m_hWnd->setFont(font);
    if (!(dialog->style & WS_THICKFRAME))
        m_hWnd->setFixedSize(width, height);
    if (m_hWnd->isWindow())
        CenterWindow(pParentWnd);
    else
        m_hWnd->move(units.ToPixelsX(dialog->rect.x), units.ToPixelsY(dialog->rect.y));

    afx::BuildDialogControls(*dialog, units, m_hWnd);
    // The first DefPushButton in the template wins; IDOK stands when there is none, even if the
    // dialog has no such button.
    m_nDefID = IDOK;
    for (const afx::DialogControl& control : dialog->controls) {
        if (control.kind == afx::ControlKind::DefPushButton) {
            m_nDefID = static_cast<UINT>(control.id);
            break;
        }
    }
    SendMessage(WM_INITDIALOG, 0, 0);
    // Handlers of WM_INITDIALOG can destroy the window, so the answer is read from m_hWnd
    // afterwards.
    return m_hWnd != nullptr;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    // FALSE means that OnInitDialog has placed the focus itself, so it is not moved here.
    if (!OnInitDialog())
        return FALSE;
    // TRUE: the dialog manager gives the first control that takes the focus the focus.
    for (QWidget* child : m_hWnd->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (CanTakeFocus(child, m_hWnd) && (WindowRegistry::Style(child) & WS_TABSTOP)) {
            FocusControl(child);
            break;
        }
    }
    return TRUE;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

INT_PTR CDialog::DoModal()
{
    // Without a parent the application's main window owns a modal dialog, as with the system's.
    CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    if (!Build(m_nIDTemplate, owner && owner->m_hWnd ? owner : nullptr))
        return -1;
    // When OnInitDialog has already ended the dialog, the loop is skipped and the code given there
    // is the result.
    if (!m_ended)
        RunModal();
    // The widget goes at once, with its controls: window objects subclassed onto them
    // (DDX_Control) are free again when DoModal returns, as after the system's dialogs.
    const QPointer<QWidget> widget = m_hWnd;
    // The QPointer turns null if DestroyWindow deletes the widget, which makes the delete below
    // harmless; if the widget is still there, it is deleted now.
    DestroyWindow();
    delete widget.data();
    return m_nModalResult;
}

void CDialog::RunModal()
{
    auto* dialog = static_cast<QDialog*>(m_hWnd);
    if (const auto& driver = afx::testing::CurrentModalDriver()) {
        // Shown without a modal loop; events are processed once so that the pending show and
        // activation take effect before the driver starts.
        dialog->show();
        dialog->activateWindow();
        QCoreApplication::processEvents();
        driver(*this);
        // A driver that returns without ending the dialog counts as Cancel.
        if (!m_ended)
            EndDialog(IDCANCEL);
        return;
    }
    // Tells EndDialog that exec() is running and must be left through done(). The return value of
    // exec() is not used, as EndDialog stores the result in m_nModalResult.
    m_inModalLoop = true;
    dialog->exec();
    m_inModalLoop = false;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    const afx::DialogTemplate* dialog = afx::FindDialogTemplate(nIDTemplate);
    m_pParentWnd = pParentWnd;
    if (!dialog || !Build(nIDTemplate, pParentWnd))
        return FALSE;
    if ((dialog->style & WS_VISIBLE) && m_hWnd)
        m_hWnd->show();
    return m_hWnd != nullptr;
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    m_ended = true;
    if (!m_hWnd)
        return;
    // Outside exec() there is no loop to leave, so the window is hidden and the widget stays; for
    // a modal run DoModal removes it afterwards.
    if (m_inModalLoop)
        static_cast<QDialog*>(m_hWnd)->done(nResult);
    else
        m_hWnd->hide();
}

void CDialog::OnOK()
{
    // On failure the dialog stays open, with the focus on the control whose value was rejected.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

DWORD CDialog::GetDefID() const
{
    // The id sits in the low word and the DC_HASDEFID mark in the high word; PreTranslateMessage
    // gets the id back with LOWORD.
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(m_nDefID), DC_HASDEFID));
}

void CDialog::SetDefID(UINT nID)
{
    const auto setDefault = [this](UINT id, bool isDefault) {
        CWnd* item = GetDlgItem(static_cast<int>(id));
        auto* button = item ? qobject_cast<QPushButton*>(item->m_hWnd) : nullptr;
        // An id without a push button changes no widget, but SetDefID still records it as the
        // default.
        if (!button)
            return;
        button->setDefault(isDefault);
        item->ModifyStyle(BS_TYPEMASK, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    };
    // The old default is cleared before the new one is set, so passing the current id again leaves
    // its button the default.
    setDefault(m_nDefID, false);
    m_nDefID = nID;
    setDefault(nID, true);
}

void CDialog::FocusNextControl(bool forward) const
{
    if (!m_hWnd)
        return;
    // When the focus is outside this dialog, the search starts at the dialog itself.
    QWidget* start = QApplication::focusWidget();
    if (!start || !m_hWnd->isAncestorOf(start))
        start = m_hWnd;
    QWidget* widget = start;
    // Qt's focus chain is a ring through the whole window, so CanTakeFocus also filters out
    // widgets outside this dialog. The step comes before the test: from A, with B disabled, the
    // focus goes to C. Coming back to the start ends the search when nothing else qualifies.
    do {
        widget = forward ? widget->nextInFocusChain() : widget->previousInFocusChain();
        if (CanTakeFocus(widget, m_hWnd)) {
            FocusControl(widget);
            return;
        }
    } while (widget != start);
}

void CDialog::NextDlgCtrl() const
{
    FocusNextControl(true);
}

void CDialog::PrevDlgCtrl() const
{
    FocusNextControl(false);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    if (pWndCtrl && pWndCtrl->m_hWnd)
        FocusControl(pWndCtrl->m_hWnd);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (!m_hWnd || pMsg->message != WM_KEYDOWN || !pMsg->hwnd)
        return FALSE;
    // Keys for this dialog only: not for a drop-down list's window nor for another dialog inside.
    QWidget* target = pMsg->hwnd;
    QWidget* owner = target;
    for (; owner; owner = owner->parentWidget()) {
        if (CWnd* wnd = WindowRegistry::Permanent(owner); wnd && wnd->IsKindOf(RUNTIME_CLASS(CDialog)))
            break;
    }
    if (owner != m_hWnd || target->window() != m_hWnd->window())
        return FALSE;

    if (pMsg->wParam == static_cast<WPARAM>(VK_ESCAPE)) {
        CWnd* cancel = GetDlgItem(IDCANCEL);
        // Sent even when the dialog has no Cancel button; the message then carries a null control.
        SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(IDCANCEL), static_cast<WORD>(BN_CLICKED)),
                    reinterpret_cast<LPARAM>(cancel ? cancel->m_hWnd : nullptr));
        return TRUE;
    }
    if (pMsg->wParam != static_cast<WPARAM>(VK_RETURN))
        return FALSE;
    QWidget* focus = QApplication::focusWidget();
    // A multi-line edit with ES_WANTRETURN keeps Enter for its own line breaks.
    if (qobject_cast<QPlainTextEdit*>(focus) && (WindowRegistry::Style(focus) & ES_WANTRETURN))
        return FALSE;
    QWidget* button = nullptr;
    int id = LOWORD(GetDefID());
    // A focused push button takes precedence over the default: with the focus on Cancel, Enter
    // cancels.
    if (auto* push = qobject_cast<QPushButton*>(focus); push && m_hWnd->isAncestorOf(push)) {
        button = push;
        id = WindowRegistry::ControlId(push);
    }
    else if (CWnd* item = GetDlgItem(id)) {
        button = item->m_hWnd;
    }
    // A disabled button swallows the key: no command is sent, and TRUE stops further handling.
    // Without a button of that id the command still goes out, so Enter reaches OnOK in a dialog
    // that has no OK button.
    if (button && !button->isEnabled())
        return TRUE;
    SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(BN_CLICKED)),
                reinterpret_cast<LPARAM>(button));
    return TRUE;
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The close box cancels, as the system's dialogs do.
    if (message == WM_CLOSE) {
        CWnd* cancel = GetDlgItem(IDCANCEL);
        SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(IDCANCEL), static_cast<WORD>(BN_CLICKED)),
                    reinterpret_cast<LPARAM>(cancel ? cancel->m_hWnd : nullptr));
        // The message does not reach CWnd, so whether the dialog closes is up to the IDCANCEL
        // handler.
        return 0;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}
