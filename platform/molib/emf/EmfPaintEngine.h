#pragma once
// A paint engine that writes what a QPainter draws as enhanced-metafile records: outlines and
// areas as vector shapes, text as text runs with their fonts, images as bitmaps (turned ones
// under a world transform). Coordinates are device pixels times kUnitsPerPixel. Qt hands every
// primitive over untransformed (the engine claims all features) and the engine applies the
// painter's transform itself.
// Alpha is not kept except in images: a fully transparent pen or brush draws nothing, any other
// draws opaque; gradients fill with their first colour.

#include <QBrush>
#include <QByteArray>
#include <QPaintEngine>
#include <QPen>
#include <QRectF>
#include <QTransform>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QPolygonF;

namespace moLib::emf {

class EmfObjectTable;
class EmfRecordWriter;

class EmfPaintEngine final : public QPaintEngine {
public:
    EmfPaintEngine();
    ~EmfPaintEngine() override;

    bool begin(QPaintDevice* device) override;
    bool end() override;
    void updateState(const QPaintEngineState& state) override;

    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) override;
    void drawLines(const QLineF* lines, int lineCount) override;
    void drawRects(const QRectF* rects, int rectCount) override;
    void drawEllipse(const QRectF& rect) override;
    void drawTextItem(const QPointF& origin, const QTextItem& item) override;
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override;
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags = Qt::AutoColor) override;
    [[nodiscard]] Type type() const override;

    // The metafile of the last painting that ended; empty before.
    [[nodiscard]] const QByteArray& File() const noexcept { return m_file; }

private:
    void WriteSetup();
    void UpdateClip();
    // Device parts: filled (when the brush fills and mayFill) and stroked as the pen strokes;
    // closed parts (first point = last) are outlined as rings, open ones as lines.
    void WriteParts(const std::vector<QPolygonF>& parts, Qt::FillRule rule, bool mayFill);
    void WriteRings(const std::vector<QPolygonF>& rings, bool fill, bool stroke, Qt::FillRule rule);
    void WriteLines(const std::vector<QPolygonF>& lines);
    // Ellipses and rectangles drawn as themselves when the transform keeps them upright.
    [[nodiscard]] bool WriteBox(std::uint32_t type, const QRectF& rect);
    void SelectPen(bool stroke);
    void SelectBrush(bool fill);
    void SetFillRule(Qt::FillRule rule);
    void SetTextColour(const QColor& colour);
    [[nodiscard]] bool Strokes() const;
    [[nodiscard]] bool Fills() const;
    // Pen width in device pixels.
    [[nodiscard]] double PenWidth() const;
    // Notes device pixels drawn for the header's bounds; false when nothing of it can be seen.
    bool Cover(const QRectF& device);
    // Cover for a drawing whose outline, when stroked, reaches half the pen's width beyond device.
    bool CoverDrawing(const QRectF& device, bool stroked);

    std::unique_ptr<EmfRecordWriter> m_writer;
    std::unique_ptr<EmfObjectTable> m_objects;
    QTransform m_transform;
    QPen m_pen;
    QBrush m_brush;
    // The visible device area: the picture within the clip; empty when clipped away.
    QRectF m_visible;
    QRectF m_picture;
    // Geometry is cut to this rectangle around the picture.
    QRectF m_guard;
    std::optional<Qt::FillRule> m_fillRule;
    std::optional<std::uint32_t> m_textColour;
    QByteArray m_file;
};

}  // namespace moLib::emf
