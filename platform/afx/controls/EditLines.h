#pragma once
// Internal: the lines of an edit control as it shows them, with wrapping.

#include <QString>
#include <vector>

class QWidget;

namespace afx {

struct EditLine {
    int start = 0;  // UTF-16 index of the line's first character
    int length = 0;  // UTF-16 units, without the line break
};

// The shown lines of a QLineEdit (one) or QPlainTextEdit (each paragraph, wrapped at
// the width of its viewport when it wraps); empty for other widgets.
std::vector<EditLine> EditLines(QWidget* edit);

}  // namespace afx
