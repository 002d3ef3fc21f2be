#pragma once
// Fonts and text runs: the definition of an EXTCREATEFONTINDIRECTW object and the
// EXTTEXTOUTW record that writes a run at its baseline with the advance of every character.

#include "molib/emf/EmfRecord.h"

#include <QByteArray>
#include <QString>

#include <vector>

class QFont;
class QFontMetricsF;
class QPoint;
class QRect;

namespace moLib::emf {

// The logical font: character height (em) and escapement (tenths of a degree, counter-clockwise)
// in the file's terms; face, weight and styles from font.
[[nodiscard]] QByteArray FontDefinition(const QFont& font, int emHeight, int escapement);
// The advance of every UTF-16 unit of text in logical units (0 for the second unit of a
// surrogate pair): each character as metrics measures it, stretched so that the run keeps
// runWidth, the width it was laid out with; scaleX: device pixels per unit of runWidth.
[[nodiscard]] std::vector<int> RunAdvances(const QString& text, const QFontMetricsF& metrics, double runWidth,
                                           double scaleX);
// text (UTF-16) with its baseline's left end at origin; advances: one per UTF-16 unit, in
// logical units along the baseline. bounds: the run's device pixels.
[[nodiscard]] EmfRecord TextRecord(const QString& text, const QPoint& origin, const std::vector<int>& advances,
                                   const QRect& bounds);

}  // namespace moLib::emf
