/*
 * Chooses the wrapper class that fits a widget's Qt type. The new object is not tied to the widget
 * here, and deleting it is up to the caller. widget must not be null, as its meta object is read
 * when no earlier test matches.
 */
#include "afx/window/TemporaryWindows.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include "afx/controls/CButton.h"
#include "afx/controls/CComboBox.h"
#include "afx/controls/CEdit.h"
#include "afx/controls/CListBox.h"
#include "afx/controls/CStatic.h"

namespace afx {

CWnd* NewTemporaryWindow(HWND widget)
{
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget))
        return new CEdit;
    if (qobject_cast<QComboBox*>(widget))
        return new CComboBox;
    if (qobject_cast<QListWidget*>(widget))
        return new CListBox;
    // Group boxes are buttons in this class model, although Qt does not derive them from
    // QAbstractButton.
    if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QGroupBox*>(widget))
        return new CButton;
    // Labels and plain frames are static controls (many other widgets derive from QFrame).
    if (qobject_cast<QLabel*>(widget) || widget->metaObject() == &QFrame::staticMetaObject)
        return new CStatic;
    return new CWnd;
}

}  // namespace afx
