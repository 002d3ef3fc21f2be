/*
 * Builds the bytes that define pens and brushes for the create records, which the paint engine
 * passes on to its object table. Qt styles are mapped to the file's flags, and styles without a
 * counterpart fall back to a solid pen or brush. Widths arrive in logical units, already scaled by
 * the caller.
 */
#include "molib/emf/ObjectDefinitions.h"

#include "afx/gdi/GdiQt.h"
#include "molib/emf/EmfConstants.h"
#include "molib/emf/EmfFields.h"

#include <QBrush>
#include <QColor>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <optional>

namespace moLib::emf {
namespace {

// Qt::NoPen would also come out solid, so the engine selects the null pen for it and doesn't ask
// for a definition.
std::uint32_t StyleOf(Qt::PenStyle style)
{
    switch (style) {
    case Qt::DashLine: return kPenDash;
    case Qt::DotLine: return kPenDot;
    case Qt::DashDotLine: return kPenDashDot;
    case Qt::DashDotDotLine: return kPenDashDotDot;
    case Qt::CustomDashLine: return kPenUserStyle;
    default: return kPenSolid;
    }
}

std::uint32_t CapOf(Qt::PenCapStyle cap)
{
    switch (cap) {
    case Qt::FlatCap: return kPenEndFlat;
    case Qt::SquareCap: return kPenEndSquare;
    default: return kPenEndRound;
    }
}

std::uint32_t JoinOf(Qt::PenJoinStyle join)
{
    switch (join) {
    case Qt::BevelJoin: return kPenJoinBevel;
    case Qt::RoundJoin: return kPenJoinRound;
    default: return kPenJoinMiter;
    }
}

// No value means a solid fill, which covers gradients, textures and the dense patterns as well as
// Qt::SolidPattern.
std::optional<std::uint32_t> HatchOf(Qt::BrushStyle style)
{
    switch (style) {
    case Qt::HorPattern: return kHatchHorizontal;
    case Qt::VerPattern: return kHatchVertical;
    case Qt::FDiagPattern: return kHatchForwardDiagonal;
    case Qt::BDiagPattern: return kHatchBackwardDiagonal;
    case Qt::CrossPattern: return kHatchCross;
    case Qt::DiagCrossPattern: return kHatchDiagonalCross;
    default: return std::nullopt;
    }
}

// The colour a brush paints with: a gradient's first stop, else its own colour.
QColor ColourOf(const QBrush& brush)
{
    if (const QGradient* gradient = brush.gradient(); gradient && !gradient->stops().isEmpty())
        return gradient->stops().front().second;
    return brush.color();
}

}  // namespace

QByteArray PenDefinition(const QPen& pen, int widthUnits)
{
    const std::uint32_t style = StyleOf(pen.style());
    EmfFields fields;
    fields.U32(0).U32(0).U32(0).U32(0);  // no brush bitmap
    // Style, cap and join occupy separate bits of one field, so they can simply be combined.
    fields.U32(kPenGeometric | style | CapOf(pen.capStyle()) | JoinOf(pen.joinStyle()));
    fields.U32(static_cast<std::uint32_t>(widthUnits));
    fields.U32(kBrushSolid).U32(afx::ToColorRef(pen.color())).U32(0);
    // The count of dash lengths ends the definition; it is zero unless the pen brings its own
    // pattern.
    if (style != kPenUserStyle) {
        fields.U32(0);
        return fields.Data();
    }
    // Custom dashes are in pen widths.
    const QList<qreal> pattern = pen.dashPattern();
    fields.U32(static_cast<std::uint32_t>(pattern.size()));
    // A pattern of 4 and 2 with a pen 32 units wide becomes lengths of 128 and 64. Each is at
    // least 1, so a tiny entry doesn't vanish in rounding.
    for (const qreal entry : pattern)
        fields.U32(static_cast<std::uint32_t>(std::max<long>(1, std::lround(entry * widthUnits))));
    return fields.Data();
}

QByteArray BrushDefinition(const QBrush& brush)
{
    const std::optional<std::uint32_t> hatch = HatchOf(brush.style());
    EmfFields fields;
    fields.U32(hatch ? kBrushHatched : kBrushSolid).U32(afx::ToColorRef(ColourOf(brush))).U32(hatch.value_or(0));
    return fields.Data();
}

}  // namespace moLib::emf
