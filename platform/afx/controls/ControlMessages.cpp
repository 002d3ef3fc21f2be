/*
 * Answers the system's edit, combo box, list box and button messages by calling the methods of the
 * matching control class. DefaultControlMessage finds the widget's type with qobject_cast, takes a
 * view of it as that class and hands the message to the function for that type, which unpacks
 * wParam and lParam. True means the message was handled, with result set where the case has a
 * value to give; false leaves it to the caller. The choice rests on the widget, not on the class
 * of the window object passed in.
 */
#include "afx/controls/ControlMessages.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include "afx/controls/CButton.h"
#include "afx/controls/CComboBox.h"
#include "afx/controls/CEdit.h"
#include "afx/controls/CListBox.h"
#include "afx/controls/ControlView.h"

namespace afx {
namespace {

LPCTSTR Text(LPARAM lParam)
{
    return reinterpret_cast<LPCTSTR>(lParam);
}

int Index(WPARAM wParam)
{
    // The sign has to survive: -1 arrives as a WPARAM with all bits set, and the signed cast
    // brings back the -1 that clears a selection or starts a search at the first item.
    return static_cast<int>(static_cast<INT_PTR>(wParam));
}

// Edit messages, through a view of the widget as the control class.
bool EditMessage(CEdit* edit, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case EM_GETSEL: {
        int start = 0;
        int end = 0;
        edit->GetSel(start, end);
        // Either pointer may be null; the selection is also returned in packed form, from the
        // GetSel without arguments.
        if (auto* out = reinterpret_cast<DWORD*>(wParam))
            *out = static_cast<DWORD>(start);
        if (auto* out = reinterpret_cast<DWORD*>(lParam))
            *out = static_cast<DWORD>(end);
        result = static_cast<LRESULT>(edit->GetSel());
        return true;
    }
    // Where the method's value is not passed on, as here, result stays as the caller set it.
    case EM_SETSEL: edit->SetSel(Index(wParam), static_cast<int>(lParam)); return true;
    case EM_SCROLLCARET:
        // Only a multi-line edit needs the call; a QLineEdit keeps its cursor in view by itself.
        if (auto* plain = qobject_cast<QPlainTextEdit*>(edit->m_hWnd))
            plain->ensureCursorVisible();
        result = TRUE;
        return true;
    case EM_GETLINECOUNT: result = edit->GetLineCount(); return true;
    case EM_LINEINDEX: result = edit->LineIndex(Index(wParam)); return true;
    case EM_LINELENGTH: result = edit->LineLength(Index(wParam)); return true;
    case EM_REPLACESEL: edit->ReplaceSel(Text(lParam), static_cast<BOOL>(wParam)); return true;
    case EM_LIMITTEXT: edit->LimitText(Index(wParam)); return true;
    case EM_SETREADONLY: result = edit->SetReadOnly(static_cast<BOOL>(wParam)); return true;
    case EM_SETMARGINS:
        if (auto* line = qobject_cast<QLineEdit*>(edit->m_hWnd)) {
            // The present margins are read first, so a side without its flag keeps its value. The
            // left margin is the low word of lParam and the right one the high word: with
            // EC_LEFTMARGIN alone and 0x00050003, left becomes 3 and the 5 is ignored.
            QMargins margins = line->textMargins();
            if (wParam & EC_LEFTMARGIN)
                margins.setLeft(LOWORD(static_cast<std::uintptr_t>(lParam)));
            if (wParam & EC_RIGHTMARGIN)
                margins.setRight(HIWORD(static_cast<std::uintptr_t>(lParam)));
            line->setTextMargins(margins);
        }
        return true;
    case WM_CLEAR: edit->Clear(); return true;
    default: return false;
    }
}

bool ComboMessage(CComboBox* combo, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    // Going through int makes 0xFFFFFFFF come out as -1, the value of CB_ERR, rather than as
    // 4294967295 in a 64-bit LRESULT.
    case CB_GETEDITSEL: result = static_cast<LRESULT>(static_cast<int>(combo->GetEditSel())); return true;
    case CB_LIMITTEXT: result = combo->LimitText(Index(wParam)); return true;
    case CB_SETEDITSEL:
        // The words are read as signed so that 0xFFFF arrives as -1; unsigned, it would be
        // position 65535.
        result = combo->SetEditSel(static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                                   static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam))));
        return true;
    case CB_ADDSTRING: result = combo->AddString(Text(lParam)); return true;
    case CB_DELETESTRING: result = combo->DeleteString(static_cast<UINT>(wParam)); return true;
    case CB_GETCOUNT: result = combo->GetCount(); return true;
    case CB_GETCURSEL: result = combo->GetCurSel(); return true;
    // The buffer comes without its size, so the sender has to make it large enough, by
    // CB_GETLBTEXTLEN plus one for the ending null.
    case CB_GETLBTEXT: result = combo->GetLBText(Index(wParam), reinterpret_cast<LPTSTR>(lParam)); return true;
    case CB_GETLBTEXTLEN: result = combo->GetLBTextLen(Index(wParam)); return true;
    case CB_INSERTSTRING: result = combo->InsertString(Index(wParam), Text(lParam)); return true;
    case CB_RESETCONTENT:
        combo->ResetContent();
        result = CB_OKAY;
        return true;
    case CB_FINDSTRING: result = combo->FindString(Index(wParam), Text(lParam)); return true;
    case CB_SELECTSTRING: result = combo->SelectString(Index(wParam), Text(lParam)); return true;
    case CB_SETCURSEL: result = combo->SetCurSel(Index(wParam)); return true;
    case CB_SHOWDROPDOWN:
        combo->ShowDropDown(static_cast<BOOL>(wParam));
        result = TRUE;
        return true;
    case CB_GETITEMDATA: result = static_cast<LRESULT>(combo->GetItemData(Index(wParam))); return true;
    case CB_SETITEMDATA: result = combo->SetItemData(Index(wParam), static_cast<DWORD_PTR>(lParam)); return true;
    case CB_GETDROPPEDSTATE: result = combo->GetDroppedState(); return true;
    case CB_FINDSTRINGEXACT: result = combo->FindStringExact(Index(wParam), Text(lParam)); return true;
    case WM_CLEAR:
        // Inserting an empty string replaces the selected text with nothing; a box without an edit
        // field has no lineEdit() and is left alone.
        if (QLineEdit* edit = static_cast<QComboBox*>(combo->m_hWnd)->lineEdit())
            edit->insert(QString());
        return true;
    default: return false;
    }
}

bool ListMessage(CListBox* list, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case LB_ADDSTRING: result = list->AddString(Text(lParam)); return true;
    case LB_INSERTSTRING: result = list->InsertString(Index(wParam), Text(lParam)); return true;
    case LB_DELETESTRING: result = list->DeleteString(static_cast<UINT>(wParam)); return true;
    case LB_RESETCONTENT: list->ResetContent(); return true;
    // The index is in lParam and the select flag in wParam, the reverse of the cases around it.
    case LB_SETSEL: result = list->SetSel(static_cast<int>(lParam), static_cast<BOOL>(wParam)); return true;
    case LB_SETCURSEL: result = list->SetCurSel(Index(wParam)); return true;
    case LB_GETSEL: result = list->GetSel(Index(wParam)); return true;
    case LB_GETCURSEL: result = list->GetCurSel(); return true;
    case LB_GETTEXT: result = list->GetText(Index(wParam), reinterpret_cast<LPTSTR>(lParam)); return true;
    case LB_GETTEXTLEN: result = list->GetTextLen(Index(wParam)); return true;
    case LB_GETCOUNT: result = list->GetCount(); return true;
    case LB_SELECTSTRING: result = list->SelectString(Index(wParam), Text(lParam)); return true;
    case LB_FINDSTRING: result = list->FindString(Index(wParam), Text(lParam)); return true;
    case LB_GETSELCOUNT: result = list->GetSelCount(); return true;
    // wParam is a count here, not an index: the most entries that the array at lParam can take.
    case LB_GETSELITEMS: result = list->GetSelItems(Index(wParam), reinterpret_cast<LPINT>(lParam)); return true;
    case LB_GETITEMDATA: result = static_cast<LRESULT>(list->GetItemData(Index(wParam))); return true;
    case LB_SETITEMDATA: result = list->SetItemData(Index(wParam), static_cast<DWORD_PTR>(lParam)); return true;
    case LB_FINDSTRINGEXACT: result = list->FindStringExact(Index(wParam), Text(lParam)); return true;
    default: return false;
    }
}

bool ButtonMessage(CButton* button, UINT message, WPARAM wParam, LRESULT& result)
{
    switch (message) {
    case BM_GETCHECK: result = button->GetCheck(); return true;
    case BM_SETCHECK: button->SetCheck(Index(wParam)); return true;
    // click() acts as the user's click would: an automatic check box toggles and clicked is
    // emitted, while a disabled button does nothing.
    case BM_CLICK: static_cast<QAbstractButton*>(button->m_hWnd)->click(); return true;
    default: return false;
    }
}

}  // namespace

bool DefaultControlMessage(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // A null widget fails each cast below, and the message is reported as not handled.
    QWidget* widget = wnd->m_hWnd;
    // A temporary view lives to the end of the return statement, so the pointer taken from it
    // holds for the whole call but must not be kept.
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget))
        return EditMessage(&*ControlView<CEdit>(widget), message, wParam, lParam, result);
    if (qobject_cast<QComboBox*>(widget))
        return ComboMessage(&*ControlView<CComboBox>(widget), message, wParam, lParam, result);
    if (qobject_cast<QListWidget*>(widget))
        return ListMessage(&*ControlView<CListBox>(widget), message, wParam, lParam, result);
    if (qobject_cast<QAbstractButton*>(widget))
        return ButtonMessage(&*ControlView<CButton>(widget), message, wParam, result);
    return false;
}

}  // namespace afx
