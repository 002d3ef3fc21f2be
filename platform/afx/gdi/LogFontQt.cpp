/*
 * Converts a LOGFONT into a QFont that measures about the same, and builds the LOGFONTs of stock
 * fonts. ToQFont works in a fixed order: family, weight and flags first, then the pixel size, then
 * the stretch, because the size and stretch steps measure the font as set up to that point.
 */
#include "afx/gdi/LogFontQt.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "afx/gdi/FontFaces.h"
#include "afx/gdi/GdiConstants.h"

namespace afx {

namespace {

LOGFONT MakeLogFont(LONG height, LONG weight, BYTE pitchAndFamily, const char* face)
{
    LOGFONT font;
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfPitchAndFamily = pitchAndFamily;
    std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

// The high nibble (family) decides first. The low nibble (pitch) counts only when the family is
// none of the three, so a fixed pitch font without a family still gets a monospace hint.
QFont::StyleHint StyleHintOf(BYTE pitchAndFamily)
{
    switch (pitchAndFamily & 0xF0) {
    case FF_ROMAN: return QFont::Serif;
    case FF_MODERN: return QFont::Monospace;
    case FF_SWISS: return QFont::SansSerif;
    default: return (pitchAndFamily & 0x0F) == FIXED_PITCH ? QFont::Monospace : QFont::AnyStyle;
    }
}

}  // namespace

QFont ToQFont(const LOGFONT& font, int dpiY)
{
    QFont result;
    result.setFamilies(FontFamiliesForFace(FaceNameOf(font)));
    result.setStyleHint(StyleHintOf(font.lfPitchAndFamily));
    // Zero or less means no preference and gives Normal; other weights are held to 1..1000, the
    // range QFont accepts.
    result.setWeight(static_cast<QFont::Weight>(
        font.lfWeight <= 0 ? static_cast<int>(QFont::Normal) : std::clamp(static_cast<int>(font.lfWeight), 1, 1000)));
    result.setItalic(font.lfItalic != 0);
    result.setUnderline(font.lfUnderline != 0);
    result.setStrikeOut(font.lfStrikeOut != 0);
    result.setKerning(false);
    // GDI text is aliased; so is ours, which keeps glyphs inside their cells.
    result.setStyleStrategy(QFont::NoAntialias);

    if (font.lfHeight < 0) {
        result.setPixelSize(static_cast<int>(-font.lfHeight));
    }
    else if (font.lfHeight > 0) {
        // A positive height is the cell height (character plus internal leading).
        result.setPixelSize(static_cast<int>(font.lfHeight));
        // The first size is only a trial to measure the cell. For lfHeight 16 and a measured cell
        // of 20, 16 * 16 / 20 = 12.8 rounds to 13 pixels, whose cell is then about 16.
        const int cell = QFontMetrics(result).height();
        if (cell > 0)
            result.setPixelSize(
                std::max(1, static_cast<int>(std::lround(double(font.lfHeight) * font.lfHeight / cell))));
    }
    else {
        // At 96 dpi this is 9 * 96 / 72 = 12 pixels.
        result.setPixelSize(std::max(1, static_cast<int>(std::lround(9.0 * dpiY / 72.0))));
    }
    if (font.lfWidth > 0) {
        // Must follow the size step: the stretch is a percentage of the average width at the final
        // size. A width of 10 over an average of 8 gives 125.
        const int average = QFontMetrics(result).averageCharWidth();
        if (average > 0)
            result.setStretch(std::clamp(static_cast<int>(font.lfWidth * 100 / average), 1, 4000));
    }
    return result;
}

LOGFONT StockLogFont(int index)
{
    switch (index) {
    case DEFAULT_GUI_FONT: return MakeLogFont(-12, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "宋体");
    case ANSI_VAR_FONT: return MakeLogFont(12, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT: return MakeLogFont(16, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier New");
    // An index not listed above gets the bold System font, so a lookup has no failure result.
    default: return MakeLogFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
    }
}

}  // namespace afx
