/*
 * Converts a map shape to pixel coordinates and hands it to the symbol as a point or as paths.
 * Polygons, rectangles and ellipses become one path each, while a line is stroked part by part, in
 * bands when BandsFor asks for more than one. The painter's render hints are restored after paths
 * are drawn.
 */
#include "molib/render/ShapePainter.h"

#include "molib/geometry/CMoEllipse.h"
#include "molib/geometry/CMoLine.h"
#include "molib/geometry/CMoPoint.h"
#include "molib/geometry/CMoPolygon.h"
#include "molib/geometry/CMoRectangle.h"
#include "molib/geometry/CMoShape.h"
#include "molib/geometry/MapTransform.h"
#include "molib/geometry/PathData.h"
#include "molib/render/BandedDrawing.h"
#include "molib/render/PixelPathBuilder.h"
#include "molib/render/SymbolPainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <limits>

namespace moLib {
namespace {

// All parts share one path, so the builder's odd-even rule works across rings: a ring inside
// another cuts a hole in it.
QPainterPath PathOf(const PathData& data, const MapTransform& transform, bool closed)
{
    PixelPathBuilder builder(transform);
    for (int part = 0; part < data.GetPartCount(); ++part) {
        for (int i = 0; i < data.GetPointCount(part); ++i) {
            const Vertex v = data.GetPoint(part, i);
            builder.Add(v.x, v.y);
        }
        builder.EndPart(closed);
    }
    return builder.Path();
}

// Normalizing swaps sides that come out reversed, so the rectangle has no negative width or
// height.
QRectF PixelBox(const CMoSidedShape& shape, const MapTransform& transform)
{
    return QRectF(QPointF(transform.ToPixelX(shape.GetLeft()), transform.ToPixelY(shape.GetTop())),
                  QPointF(transform.ToPixelX(shape.GetRight()), transform.ToPixelY(shape.GetBottom())))
        .normalized();
}

// Part by part: one stroke of a path of many parts costs far more than its parts' strokes; many
// parts are drawn in bands on the drawing threads.
void DrawLineParts(QPainter& painter, const PathData& data, const SymbolPainter& symbol, const MapTransform& transform)
{
    // Needs no EndPart: each part has a builder of its own, and a line stays open.
    const auto pathOf = [&](std::size_t part) {
        PixelPathBuilder builder(transform);
        for (int i = 0; i < data.GetPointCount(static_cast<int>(part)); ++i) {
            const Vertex v = data.GetPoint(static_cast<int>(part), i);
            builder.Add(v.x, v.y);
        }
        return builder.Path();
    };
    // A negative count would become a huge unsigned number in the cast, so it is raised to 0
    // first.
    const auto count = static_cast<std::size_t>(std::max(data.GetPartCount(), 0));
    const int bands = BandsFor(painter, count);
    if (bands == 1) {
        for (std::size_t part = 0; part < count; ++part)
            symbol.DrawPath(painter, pathOf(part));
        return;
    }
    const double reach = symbol.StrokeReach();
    // The pixel rows a part can touch, widened by the stroke: points at rows 10 and 30 with a
    // reach of 2 give 8 to 32. A part without a finite point keeps top above bottom at infinity,
    // an empty range.
    const auto rowsOf = [&](std::size_t part) {
        ShapeRows rows{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
        for (int i = 0; i < data.GetPointCount(static_cast<int>(part)); ++i) {
            const Vertex v = data.GetPoint(static_cast<int>(part), i);
            const double x = transform.ToPixelX(v.x);
            const double y = transform.ToPixelY(v.y);
            // Tests the pixel coordinates, so a point counts only if both came out finite, and
            // none can upset the minimum and maximum.
            if (std::isfinite(x) && std::isfinite(y)) {
                rows.top = std::min(rows.top, y - reach);
                rows.bottom = std::max(rows.bottom, y + reach);
            }
        }
        return rows;
    };
    // Each band makes its own paths: a path drawn is no object for two threads at once. The
    // band's painter is moved rather than the path: a wide pen's joins are then worked out from the
    // same numbers as on the whole image, so they come out the same.
    DrawInBands(painter, count, bands, rowsOf, [&](QPainter& band, std::size_t part, double rowOffset) {
        // Replaces the band painter's transform for each part, so offsets do not add up from one
        // part to the next.
        band.setTransform(QTransform::fromTranslate(0, -rowOffset));
        symbol.DrawPath(band, pathOf(part));
    });
}

}  // namespace

void DrawMapShape(QPainter& painter, const CMoShape& shape, const SymbolPainter& symbol, const MapTransform& transform)
{
    QPainterPath path;
    switch (shape.GetShapeType()) {
    case moShapeTypePoint: {
        const CMoPoint point = shape.AsPoint();
        // A single point has no builder to drop non-finite coordinates, so they are caught here.
        if (std::isfinite(point.GetX()) && std::isfinite(point.GetY()))
            symbol.DrawPoint(painter, QPointF(transform.ToPixelX(point.GetX()), transform.ToPixelY(point.GetY())));
        return;
    }
    // Returns by itself, since the shared end of the function would draw all parts as one path.
    case moShapeTypeLine: {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        DrawLineParts(painter, shape.AsLine().GetPathData(), symbol, transform);
        painter.restore();
        return;
    }
    case moShapeTypePolygon: path = PathOf(shape.AsPolygon().GetPathData(), transform, true); break;
    case moShapeTypeRectangle: path.addRect(PixelBox(shape.AsRectangle(), transform)); break;
    case moShapeTypeEllipse: path.addEllipse(PixelBox(shape.AsEllipse(), transform)); break;
    default: return;
    }
    // Save and restore keep the antialiasing hint from reaching what the caller draws next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    symbol.DrawPath(painter, path);
    painter.restore();
}

}  // namespace moLib
