/*
 * Moves values between controls and members, in the direction that the exchange object gives. The
 * functions first prepare their control, which also records it for a later Fail, and return
 * without touching the member when there is none. Numbers go through ExchangeNumber and
 * ParseNumber, list selections through ExchangeIndex and combo texts through ExchangeComboText. A
 * text that does not parse is reported and ends the whole exchange by exception.
 */
#include "afx/dataexchange/DDX.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "afx/controls/CComboBox.h"
#include "afx/controls/CListBox.h"
#include "afx/controls/ControlView.h"
#include "afx/controls/ListItemSearch.h"
#include "afx/controls/RadioButtonWidget.h"
#include "afx/dataexchange/CDataExchange.h"
#include "afx/dialogs/MessageBox.h"
#include "afx/window/WidgetText.h"

namespace {

constexpr const char* kNotAnInteger = "请输入一个整数。";
constexpr const char* kNotANumber = "请输入一个数字。";

// The text without the spaces around it and without a leading '+'.
std::string_view NumberText(const CString& text)
{
    // The view points into the text's own buffer, so the text must outlive the result.
    std::string_view s(text.GetString(), static_cast<std::size_t>(text.GetLength()));
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    // std::from_chars takes a minus but no plus, so "+5" is cut to "5". "+-5" keeps its plus and
    // is refused, where cutting it would have let -5 through; a lone "+" is refused too.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-')
        s.remove_prefix(1);
    return s;
}

// Reads the whole text as one number of type T and writes to value only on success, so a rejected
// text leaves the member as it was.
template <typename T>
bool ParseNumber(const CString& text, T& value)
{
    const std::string_view s = NumberText(text);
    T parsed{};
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), parsed);
    // The end test refuses trailing text: "12abc" stops at the "a". The error test refuses what T
    // cannot hold, such as 70000 for a short or -1 for a UINT.
    if (s.empty() || error != std::errc() || end != s.data() + s.size())
        return false;
    // std::from_chars also reads "inf" and "nan" as floating-point values; they are refused here.
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(parsed))
            return false;
    }
    value = parsed;
    return true;
}

CString ControlText(HWND control)
{
    return afx::WidgetText(control);
}

// Puts a text into a control unless it already shows it (no change, no EN_CHANGE).
void SetControlText(HWND control, const CString& text)
{
    if (afx::WidgetText(control) != text)
        afx::SetWidgetText(control, text);
}

// The format must match T, since the value is passed on to a printf-style Format.
template <typename T>
void ExchangeNumber(CDataExchange* pDX, int nIDC, T& value, const char* format, const char* failure)
{
    HWND control = pDX->PrepareEditCtrl(nIDC);
    if (!control)
        return;
    if (!pDX->m_bSaveAndValidate) {
        CString text;
        text.Format(format, value);
        SetControlText(control, text);
        return;
    }
    if (!ParseNumber(ControlText(control), value)) {
        // The message comes first because Fail throws; the control gets the focus once the box is
        // closed.
        AfxMessageBox(failure, MB_ICONEXCLAMATION);
        pDX->Fail();
    }
}

// The selected item of a combo or list box.
template <typename Control>
void ExchangeIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND control = pDX->PrepareCtrl(nIDC);
    if (!control)
        return;
    afx::ControlView<Control> view(control);
    if (pDX->m_bSaveAndValidate)
        index = view->GetCurSel();
    else
        view->SetCurSel(index);
}

// A combo box's text; loaded, the item it names is selected, else the text put into the edit field.
void ExchangeComboText(CDataExchange* pDX, int nIDC, CString& value, afx::ItemMatch match)
{
    HWND control = pDX->PrepareCtrl(nIDC);
    if (!control)
        return;
    if (pDX->m_bSaveAndValidate) {
        value = ControlText(control);
        return;
    }
    afx::ControlView<CComboBox> combo(control);
    // Starting after index -1 searches from the first item.
    const int index =
        match == afx::ItemMatch::Prefix ? combo->FindString(-1, value) : combo->FindStringExact(-1, value);
    // When an item is selected, the combo shows that item's text and not the member's: with prefix
    // matching, "Ro" can select "Road".
    if (index == CB_ERR)
        afx::SetWidgetText(control, value);
    else
        combo->SetCurSel(index);
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND control = pDX->PrepareEditCtrl(nIDC);
    if (!control)
        return;
    if (pDX->m_bSaveAndValidate)
        value = ControlText(control);
    else
        SetControlText(control, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    ExchangeNumber(pDX, nIDC, value, "%d", kNotAnInteger);
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    ExchangeNumber(pDX, nIDC, value, "%u", kNotAnInteger);
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    ExchangeNumber(pDX, nIDC, value, "%ld", kNotAnInteger);
}

void DDX_Text(CDataExchange* pDX, int nIDC, short& value)
{
    ExchangeNumber(pDX, nIDC, value, "%hd", kNotAnInteger);
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    // Fifteen significant digits show 0.1 as "0.1", without the rounding tail that more digits
    // would bring out.
    ExchangeNumber(pDX, nIDC, value, "%.15g", kNotANumber);
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    // Six significant digits are what a float holds reliably; 1234567 shows as 1.23457e+06, a form
    // that ParseNumber reads as well.
    ExchangeNumber(pDX, nIDC, value, "%.6g", kNotANumber);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND control = pDX->PrepareCtrl(nIDC);
    if (!control)
        return;
    if (pDX->m_bSaveAndValidate) {
        value = afx::WidgetCheck(control);
        return;
    }
    // The member itself is corrected too, since value is a reference: a 5 becomes BST_UNCHECKED in
    // both the member and the control.
    if (value < BST_UNCHECKED || value > BST_INDETERMINATE)
        value = BST_UNCHECKED;
    afx::SetWidgetCheck(control, value);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND control = pDX->PrepareCtrl(nIDC);
    if (!control)
        return;
    const std::vector<QAbstractButton*> group = afx::RadioButtonWidget::Group(control);
    if (pDX->m_bSaveAndValidate) {
        // Stays -1 when the loop finds no checked button.
        value = -1;
        for (std::size_t i = 0; i < group.size(); ++i) {
            if (group[i]->isChecked()) {
                value = static_cast<int>(i);
                break;
            }
        }
        return;
    }
    // A value of -1, or one past the end of the group, equals no index, so the loop checks no
    // button.
    for (std::size_t i = 0; i < group.size(); ++i)
        group[i]->setChecked(static_cast<int>(i) == value);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    ExchangeIndex<CComboBox>(pDX, nIDC, index);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    ExchangeComboText(pDX, nIDC, value, afx::ItemMatch::Prefix);
}

void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    ExchangeComboText(pDX, nIDC, value, afx::ItemMatch::Exact);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    ExchangeIndex<CListBox>(pDX, nIDC, index);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // DoDataExchange runs again with each UpdateData, so a window object that is already attached
    // is left alone. Returning before PrepareCtrl also leaves the control remembered for Fail
    // unchanged.
    if (rControl.m_hWnd)
        return;
    if (HWND control = pDX->PrepareCtrl(nIDC))
        rControl.SubclassWindow(control);
}
