#pragma once
// A combo box of whole numbers to pick from, and the range check of what was typed or picked.

#include "afx/core/CString.h"

class CComboBox;

// Adds first, first + step, ... last ("%d") and selects the entry equal to the present text.
void AddNumberChoices(CComboBox& combo, int first, int last, int step, const CString& present);
// atoi of text lies in [min, max]; otherwise the message (stop icon) and FALSE.
BOOL CheckNumberChoice(const CString& text, int min, int max, const char* message);
