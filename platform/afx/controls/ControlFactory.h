#pragma once
// The widgets of controls, made from a control description: by dialog templates and by
// the control classes' Create. The widget gets the control's id, style bits and text,
// and its user actions are wired to WM_COMMAND notifications to its parent
// (ControlNotifications.h).
//
//   kind            widget
//   edit            QLineEdit, QPlainTextEdit with ES_MULTILINE
//   push, defpush   QPushButton
//   check, check3   CheckBoxWidget (three states with BS_3STATE/BS_AUTO3STATE)
//   radio           RadioButtonWidget (WS_GROUP starts a group)
//   group           QGroupBox
//   ltext/ctext/rtext  QLabel aligned as SS_LEFT/SS_CENTER/SS_RIGHT
//   frame, picture  QFrame, QLabel with the image resource
//   combo           ComboBoxWidget, editable unless CBS_DROPDOWNLIST
//   list            QListWidget
//   others          a plain widget, unless a maker was registered for the kind

#include <QRect>
#include <functional>

#include "afx/core/Messages.h"
#include "afx/resources/ResourceTables.h"

class QWidget;

namespace afx {

QWidget* CreateControlWidget(const DialogControl& control, QWidget* parent);
// The same for a control class's Create: text, style and id from the creation record.
QWidget* CreateControlWidget(ControlKind kind, const CREATESTRUCT& cs, QWidget* parent);

// The button or static kind that a BS_* or SS_* style asks for.
ControlKind ButtonKindFromStyle(DWORD style);
ControlKind StaticKindFromStyle(DWORD style);

// Lets the window layer's other controls (report lists, trees, ...) supply the widget
// of their kind in dialog templates; the maker returns the widget or null.
using ControlWidgetMaker = std::function<QWidget*(const DialogControl& control, QWidget* parent)>;
void RegisterControlWidgetMaker(ControlKind kind, ControlWidgetMaker maker);

// Places a control at a rectangle of its parent. A combo box's rectangle holds its
// dropped list; closed it is one line high, and the list shows what fits the rest.
void PlaceControlWidget(QWidget* widget, QRect rect);

}  // namespace afx
