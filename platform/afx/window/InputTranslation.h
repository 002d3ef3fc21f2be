#pragma once
// Internal: Qt key codes, buttons and modifiers in the window layer's terms.

#include <QEvent>
#include <Qt>

#include "afx/core/Types.h"

namespace afx {

// Virtual-key code of a Qt key, 0 when it has none.
UINT VirtualKeyFromQt(int qtKey);

// MK_* flags of the buttons held and the modifiers, as mouse messages carry them.
UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

// WM_*BUTTON*/WM_MOUSEMOVE of a Qt mouse event, 0 for buttons the layer does not know.
UINT MouseMessage(QEvent::Type type, Qt::MouseButton button);

}  // namespace afx
