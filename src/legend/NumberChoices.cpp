/*
 * Fills a combo box with evenly spaced numbers and checks a number given as text against a range.
 */
#include "legend/NumberChoices.h"

#include "afx/controls/CComboBox.h"
#include "afx/dialogs/MessageBox.h"

#include <cstdlib>

void AddNumberChoices(CComboBox& combo, int first, int last, int step, const CString& present)
{
    // The step must be positive, or the loop does not advance.
    for (int value = first; value <= last; value += step) {
        CString text;
        text.Format("%d", value);
        const int index = combo.AddString(text);
        if (text == present)
            combo.SetCurSel(index);
    }
}

BOOL CheckNumberChoice(const CString& text, int min, int max, const char* message)
{
    // Text without leading digits counts as 0.
    const int value = std::atoi(text.GetString());
    if (value >= min && value <= max)
        return TRUE;
    AfxMessageBox(message, MB_OK | MB_ICONSTOP);
    return FALSE;
}
