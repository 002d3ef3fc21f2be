#pragma once
// Dialog units of a dialog font: a horizontal unit is a quarter of the font's average
// character width, a vertical unit an eighth of its height, as the system's dialog
// manager measures them.

#include <QFont>
#include <QRect>

#include "afx/resources/ResourceTables.h"

namespace afx {

class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    // The font of a template: its face (see FontFaces.h) and point size, 9 points when it names none.
    static QFont TemplateFont(const DialogTemplate& dialog);

    int BaseX() const { return m_baseX; }
    int BaseY() const { return m_baseY; }
    int ToPixelsX(int units) const;
    int ToPixelsY(int units) const;
    QRect ToPixels(const DialogRect& rect) const;

private:
    int m_baseX;
    int m_baseY;
};

}  // namespace afx
