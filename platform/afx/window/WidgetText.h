#pragma once
// Internal: the text and check state of a widget, whatever kind of control it is.

#include "afx/core/CString.h"

class QWidget;

namespace afx {

CString WidgetText(const QWidget* widget);
void SetWidgetText(QWidget* widget, const char* text);

// BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE; 0 for widgets without a check.
int WidgetCheck(const QWidget* widget);
void SetWidgetCheck(QWidget* widget, int state);

}  // namespace afx
