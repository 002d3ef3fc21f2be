#pragma once
// Pens and brushes as the definitions of their EXTCREATEPEN and CREATEBRUSHINDIRECT records
// (the fields after the handle index). Colours lose their alpha: the format has none for them.

#include <QByteArray>

#include <cstdint>

class QBrush;
class QPen;

namespace moLib::emf {

// A geometric pen of widthUnits logical units with pen's dashes, caps, joins and colour.
[[nodiscard]] QByteArray PenDefinition(const QPen& pen, int widthUnits);
// Solid, or hatched for the six line patterns; other patterns and gradients fill with the
// brush's colour.
[[nodiscard]] QByteArray BrushDefinition(const QBrush& brush);

}  // namespace moLib::emf
