/*
 * Checks members against length and range limits and reports a violation in a message box before
 * failing the exchange. The numeric checks share CheckRange and differ in the format of their
 * bounds. They act on the control prepared last, so a check must directly follow the DDX call of
 * its member.
 */
#include "afx/dataexchange/DDV.h"

#include <QComboBox>
#include <QLineEdit>

#include "afx/dataexchange/CDataExchange.h"
#include "afx/dialogs/MessageBox.h"

namespace {

[[noreturn]] void FailWith(CDataExchange* pDX, const CString& message)
{
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    pDX->Fail();
}

template <typename T>
void CheckRange(CDataExchange* pDX, T value, T minVal, T maxVal, const char* format, const char* message)
{
    // Both bounds are allowed values: with 1 to 10, 10 passes and 11 is reported.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString low;
    CString high;
    low.Format(format, minVal);
    high.Format(format, maxVal);
    CString text;
    text.Format(message, low.GetString(), high.GetString());
    FailWith(pDX, text);
}

constexpr const char* kIntegerRange = "请输入一个介于 %s 和 %s 之间的整数。";

}  // namespace

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (!pDX->m_bSaveAndValidate) {
        QWidget* control = pDX->m_idLastControl;
        // A combo box that is not editable has no line edit, and the null pointer then fails the
        // cast below.
        if (auto* combo = qobject_cast<QComboBox*>(control))
            control = combo->lineEdit();
        if (auto* line = qobject_cast<QLineEdit*>(control))
            line->setMaxLength(nChars);
        return;
    }
    // Counts code points, so a Chinese character counts once although it takes three bytes in
    // UTF-8.
    if (value.ToQString().toUcs4().size() > nChars) {
        CString text;
        text.Format("请输入不超过 %d 个字符。", nChars);
        FailWith(pDX, text);
    }
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, "%d", kIntegerRange);
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, "%ld", kIntegerRange);
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, "%u", kIntegerRange);
}

void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, "%.15g", "请输入一个介于 %s 和 %s 之间的数字。");
}
