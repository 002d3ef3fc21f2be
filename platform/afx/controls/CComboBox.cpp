/*
 * Carries out the combo box calls on the QComboBox behind m_hWnd, turning UTF-8 text from the
 * callers into QString and back. Methods look the widget up afresh and answer CB_ERR, FALSE or an
 * empty result when it is missing. Adding and deleting items go through extra steps that undo Qt's
 * automatic selection and keep the typed text. The edit field calls work on the inner QLineEdit,
 * which exists only in an editable combo box.
 */
#include "afx/controls/CComboBox.h"

#include <QAbstractItemView>
#include <QLineEdit>

#include "afx/controls/ComboBoxWidget.h"
#include "afx/controls/ControlFactory.h"
#include "afx/controls/ListItemSearch.h"
#include "afx/controls/TextPositions.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace {

QComboBox* Combo(HWND hWnd)
{
    // The cast gives null for a null handle and for a widget of another class, so callers must
    // check the result.
    return qobject_cast<QComboBox*>(hWnd);
}

bool ValidIndex(const QComboBox* combo, int index)
{
    return combo && index >= 0 && index < combo->count();
}

afx::ItemText TextsOf(const QComboBox* combo)
{
    // The function holds the bare pointer, so it must not outlive the combo box; the callers here
    // use it up within one call.
    return [combo](int index) { return combo->itemText(index); };
}

// Qt selects the first item put into an empty list; the system's combo boxes select nothing.
int InsertItem(QComboBox* combo, int index, const QString& text)
{
    const int before = combo->currentIndex();
    const QString editText = combo->isEditable() ? combo->currentText() : QString();
    combo->insertItem(index, text);
    // A selection that appears where none was before came from the insertion itself. Clearing it
    // also empties the edit field, which is why the text was saved before the insertion and is put
    // back here.
    if (before < 0 && combo->currentIndex() >= 0) {
        combo->setCurrentIndex(-1);
        if (combo->isEditable())
            combo->setEditText(editText);
    }
    return index;
}

}  // namespace

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

QWidget* CComboBox::CreateWidget(const CREATESTRUCT& cs, QWidget* parent)
{
    return afx::CreateControlWidget(afx::ControlKind::ComboBox, cs, parent);
}

int CComboBox::AddString(LPCTSTR lpszString)
{
    QComboBox* combo = Combo(m_hWnd);
    if (!combo)
        return CB_ERR;
    const QString text = QString::fromUtf8(lpszString ? lpszString : "");
    const int index =
        (GetStyle() & CBS_SORT) ? afx::SortedInsertIndex(combo->count(), TextsOf(combo), text) : combo->count();
    return InsertItem(combo, index, text);
}

int CComboBox::InsertString(int nIndex, LPCTSTR lpszString)
{
    QComboBox* combo = Combo(m_hWnd);
    if (!combo || nIndex > combo->count())
        return CB_ERR;
    // CBS_SORT is not consulted, so the item lands at the index asked for even in a sorted list.
    // An index equal to the count appends.
    const int index = nIndex < 0 ? combo->count() : nIndex;
    return InsertItem(combo, index, QString::fromUtf8(lpszString ? lpszString : ""));
}

int CComboBox::DeleteString(UINT nIndex)
{
    QComboBox* combo = Combo(m_hWnd);
    // An unsigned value above the int range, such as (UINT)-1, becomes negative here and is turned
    // down by ValidIndex.
    const int index = static_cast<int>(nIndex);
    if (!ValidIndex(combo, index))
        return CB_ERR;
    const bool wasSelected = combo->currentIndex() == index;
    // The text must be read before the removal, which changes it when the current item goes.
    // Deleting the selected "b" from a, b, c returns 2, selects nothing and leaves "b" in an
    // editable field.
    const QString editText = combo->currentText();
    combo->removeItem(index);
    // Removing the selected item leaves none selected (Qt would move to a neighbour).
    if (wasSelected) {
        combo->setCurrentIndex(-1);
        if (combo->isEditable())
            combo->setEditText(editText);
    }
    return combo->count();
}

void CComboBox::ResetContent()
{
    if (QComboBox* combo = Combo(m_hWnd)) {
        combo->clear();
        if (combo->isEditable())
            combo->clearEditText();
    }
}

int CComboBox::GetCount() const
{
    QComboBox* combo = Combo(m_hWnd);
    return combo ? combo->count() : CB_ERR;
}

int CComboBox::GetCurSel() const
{
    QComboBox* combo = Combo(m_hWnd);
    // Qt's index for no selection is -1, the same value as CB_ERR, so it needs no translation.
    return combo ? combo->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int nSelect)
{
    QComboBox* combo = Combo(m_hWnd);
    if (!combo)
        return CB_ERR;
    // An index past the end acts like -1: with three items, SetCurSel(3) clears the selection and
    // answers CB_ERR.
    if (!ValidIndex(combo, nSelect)) {
        combo->setCurrentIndex(-1);
        return CB_ERR;
    }
    combo->setCurrentIndex(nSelect);
    return nSelect;
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    QComboBox* combo = Combo(m_hWnd);
    rString = ValidIndex(combo, nIndex) ? CString::FromQString(combo->itemText(nIndex)) : CString();
}

int CComboBox::GetLBText(int nIndex, LPTSTR lpszText) const
{
    QComboBox* combo = Combo(m_hWnd);
    return ValidIndex(combo, nIndex) ? afx::CopyItemText(combo->itemText(nIndex), lpszText) : CB_ERR;
}

int CComboBox::GetLBTextLen(int nIndex) const
{
    QComboBox* combo = Combo(m_hWnd);
    // Counts UTF-8 bytes, not characters: "Köln" gives 5.
    return ValidIndex(combo, nIndex) ? static_cast<int>(combo->itemText(nIndex).toUtf8().size()) : CB_ERR;
}

int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    QComboBox* combo = Combo(m_hWnd);
    if (!ValidIndex(combo, nIndex))
        return CB_ERR;
    // GetItemData must read the same role and the same 64-bit unsigned type. An item whose data
    // was never set reads as 0.
    combo->setItemData(nIndex, QVariant::fromValue<qulonglong>(dwItemData), Qt::UserRole);
    return CB_OKAY;
}

DWORD_PTR CComboBox::GetItemData(int nIndex) const
{
    QComboBox* combo = Combo(m_hWnd);
    // Data with all bits set looks the same as this error value, so callers who store such a value
    // must check the index themselves.
    if (!ValidIndex(combo, nIndex))
        return static_cast<DWORD_PTR>(CB_ERR);
    return static_cast<DWORD_PTR>(combo->itemData(nIndex, Qt::UserRole).toULongLong());
}

int CComboBox::SetItemDataPtr(int nIndex, void* pData)
{
    return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData));
}

void* CComboBox::GetItemDataPtr(int nIndex) const
{
    // A bad index comes back as a pointer with all bits set, not as null.
    return reinterpret_cast<void*>(GetItemData(nIndex));
}

int CComboBox::FindString(int nStartAfter, LPCTSTR lpszString) const
{
    QComboBox* combo = Combo(m_hWnd);
    if (!combo)
        return CB_ERR;
    return afx::FindListItem(combo->count(), TextsOf(combo), nStartAfter,
                             QString::fromUtf8(lpszString ? lpszString : ""), afx::ItemMatch::Prefix);
}

int CComboBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    QComboBox* combo = Combo(m_hWnd);
    if (!combo)
        return CB_ERR;
    return afx::FindListItem(combo->count(), TextsOf(combo), nIndexStart, QString::fromUtf8(lpszFind ? lpszFind : ""),
                             afx::ItemMatch::Exact);
}

int CComboBox::SelectString(int nStartAfter, LPCTSTR lpszString)
{
    // FindString answers CB_ERR without a widget, so an index of 0 or more also proves that the
    // combo box exists. When nothing matches, the selection stays as it was.
    const int index = FindString(nStartAfter, lpszString);
    if (index >= 0)
        Combo(m_hWnd)->setCurrentIndex(index);
    return index;
}

DWORD CComboBox::GetEditSel() const
{
    QComboBox* combo = Combo(m_hWnd);
    QLineEdit* edit = combo ? combo->lineEdit() : nullptr;
    if (!edit)
        return static_cast<DWORD>(CB_ERR);
    const QString text = edit->text();
    // Without a selection both ends are the caret position.
    const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int end = edit->hasSelectedText() ? start + static_cast<int>(edit->selectedText().size()) : start;
    // With "b" selected in "aöb" the indexes 2 and 3 become byte offsets 3 and 4, packed as
    // 0x00040003. Each half has 16 bits, so offsets are exact up to 65535.
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(afx::ByteOffsetFromUtf16Index(text, start)),
                                       static_cast<WORD>(afx::ByteOffsetFromUtf16Index(text, end))));
}

BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar)
{
    QComboBox* combo = Combo(m_hWnd);
    QLineEdit* edit = combo ? combo->lineEdit() : nullptr;
    if (!edit)
        return FALSE;
    const QString text = edit->text();
    if (nStartChar < 0) {
        edit->deselect();
        return TRUE;
    }
    const int start = afx::Utf16IndexFromByteOffset(text, nStartChar);
    const int end = afx::Utf16IndexFromByteOffset(text, nEndChar);
    edit->setSelection(start, end - start);
    return TRUE;
}

BOOL CComboBox::LimitText(int nMaxChars)
{
    QComboBox* combo = Combo(m_hWnd);
    QLineEdit* edit = combo ? combo->lineEdit() : nullptr;
    if (!edit)
        return FALSE;
    // Zero or less goes back to 32767, the default maximum of QLineEdit.
    edit->setMaxLength(nMaxChars <= 0 ? 32767 : nMaxChars);
    return TRUE;
}

void CComboBox::ShowDropDown(BOOL bShowIt)
{
    if (QComboBox* combo = Combo(m_hWnd)) {
        if (bShowIt)
            combo->showPopup();
        else
            combo->hidePopup();
    }
}

BOOL CComboBox::GetDroppedState() const
{
    // The open state is known to ComboBoxWidget alone, so a plain QComboBox answers FALSE.
    auto* combo = qobject_cast<afx::ComboBoxWidget*>(m_hWnd);
    return combo && combo->IsDroppedDown();
}

int CComboBox::SetDroppedWidth(UINT nWidth)
{
    QComboBox* combo = Combo(m_hWnd);
    if (!combo)
        return CB_ERR;
    // The width is a lower bound for the list, not a fixed size: on a box 120 wide, setting 80
    // returns 80 here while GetDroppedWidth answers 120.
    combo->view()->setMinimumWidth(static_cast<int>(nWidth));
    return static_cast<int>(nWidth);
}

int CComboBox::GetDroppedWidth() const
{
    QComboBox* combo = Combo(m_hWnd);
    return combo ? std::max(combo->width(), combo->view()->minimumWidth()) : CB_ERR;
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
