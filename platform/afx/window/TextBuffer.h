#pragma once
// Internal: a control's text into a caller's buffer of a given size in bytes, UTF-8,
// cut on a character boundary and always terminated. Answers the bytes copied.

#include "afx/core/Types.h"

class QString;

namespace afx {

int CopyToBuffer(const QString& text, LPTSTR buffer, int size);

}  // namespace afx
