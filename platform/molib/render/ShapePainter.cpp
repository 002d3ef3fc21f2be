#include "molib/render/ShapePainter.h"

#include "molib/geometry/CMoEllipse.h"
#include "molib/geometry/CMoLine.h"
#include "molib/geometry/CMoPoint.h"
#include "molib/geometry/CMoPolygon.h"
#include "molib/geometry/CMoRectangle.h"
#include "molib/geometry/CMoShape.h"
#include "molib/geometry/MapTransform.h"
#include "molib/geometry/PathData.h"
#include "molib/render/PixelPathBuilder.h"
#include "molib/render/SymbolPainter.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace moLib {
namespace {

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

QRectF PixelBox(const CMoSidedShape& shape, const MapTransform& transform)
{
    return QRectF(QPointF(transform.ToPixelX(shape.GetLeft()), transform.ToPixelY(shape.GetTop())),
                  QPointF(transform.ToPixelX(shape.GetRight()), transform.ToPixelY(shape.GetBottom())))
        .normalized();
}

}  // namespace

void DrawMapShape(QPainter& painter, const CMoShape& shape, const SymbolPainter& symbol, const MapTransform& transform)
{
    QPainterPath path;
    switch (shape.GetShapeType()) {
    case moShapeTypePoint: {
        const CMoPoint point = shape.AsPoint();
        if (std::isfinite(point.GetX()) && std::isfinite(point.GetY()))
            symbol.DrawPoint(painter, QPointF(transform.ToPixelX(point.GetX()), transform.ToPixelY(point.GetY())));
        return;
    }
    case moShapeTypeLine: {
        // Part by part: one stroke of a path of many parts costs far more than its parts' strokes.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        const PathData data = shape.AsLine().GetPathData();
        for (int part = 0; part < data.GetPartCount(); ++part) {
            PixelPathBuilder builder(transform);
            for (int i = 0; i < data.GetPointCount(part); ++i) {
                const Vertex v = data.GetPoint(part, i);
                builder.Add(v.x, v.y);
            }
            symbol.DrawPath(painter, builder.Path());
        }
        painter.restore();
        return;
    }
    case moShapeTypePolygon: path = PathOf(shape.AsPolygon().GetPathData(), transform, true); break;
    case moShapeTypeRectangle: path.addRect(PixelBox(shape.AsRectangle(), transform)); break;
    case moShapeTypeEllipse: path.addEllipse(PixelBox(shape.AsEllipse(), transform)); break;
    default: return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    symbol.DrawPath(painter, path);
    painter.restore();
}

}  // namespace moLib
