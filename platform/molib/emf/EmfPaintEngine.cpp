/*
 * Turns painter calls into metafile records. begin() creates the writer and the object table and
 * resets the remembered state; updateState() only stores transform, pen and brush, but writes a
 * changed clip at once. The draw methods map their input to device pixels, and outlines and areas
 * reach the file in logical units after being kept within m_guard. Cover() drops what m_visible
 * hides before anything is selected or written, and extends the header's bounds by the rest. Pens,
 * brushes, fonts, fill rule and text colour are chosen just before the record that needs them.
 * end() closes the file that File() returns.
 */
#include "molib/emf/EmfPaintEngine.h"

#include "afx/gdi/GdiQt.h"
#include "molib/emf/BitmapRecord.h"
#include "molib/emf/EmfConstants.h"
#include "molib/emf/EmfObjectTable.h"
#include "molib/emf/EmfRecordWriter.h"
#include "molib/emf/GuardClip.h"
#include "molib/emf/LogicalUnits.h"
#include "molib/emf/ObjectDefinitions.h"
#include "molib/emf/ShapeRecords.h"
#include "molib/emf/TextRecords.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QTextItem>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace moLib::emf {
namespace {

EmfRecord SizeRecord(std::uint32_t type, int width, int height)
{
    EmfRecord record(type);
    record.I32(width).I32(height);
    return record;
}

// More than two points are required so that a segment returning to its own start counts as a line;
// WriteRings() would drop it for having fewer than three points.
bool IsClosed(const QPolygonF& part)
{
    return part.size() > 2 && part.isClosed();
}

// An axis-aligned rectangle when path is one (as setClipRect makes them), else nothing.
std::optional<QRectF> AsRectangle(const QPainterPath& path)
{
    const QList<QPolygonF> parts = path.toSubpathPolygons();
    // A rectangle flattens to five points, the last repeating the first.
    if (parts.size() != 1 || parts.front().size() != 5 || !parts.front().isClosed())
        return std::nullopt;
    const QPolygonF& ring = parts.front();
    for (int i = 0; i < 4; ++i) {
        // Each edge must keep x or y exactly. A clip turned by 45 degrees fails here and is
        // written as a path instead.
        if (ring[i].x() != ring[i + 1].x() && ring[i].y() != ring[i + 1].y())
            return std::nullopt;
    }
    return ring.boundingRect();
}

// The scale of the transform along its x and y axes.
double AxisScale(const QTransform& transform, bool vertical)
{
    return vertical ? std::hypot(transform.m21(), transform.m22()) : std::hypot(transform.m11(), transform.m12());
}

// Accepts identity, translation and scaling, including negative scales; any rotation or shear has
// a higher type.
bool KeepsUpright(const QTransform& transform)
{
    return transform.type() <= QTransform::TxScale;
}

}  // namespace

EmfPaintEngine::EmfPaintEngine() : QPaintEngine(AllFeatures) {}

EmfPaintEngine::~EmfPaintEngine() = default;

QPaintEngine::Type EmfPaintEngine::type() const
{
    return static_cast<Type>(User + 1);
}

bool EmfPaintEngine::begin(QPaintDevice* device)
{
    const QSize size(device->width(), device->height());
    // An empty picture is refused before the writer exists, so m_writer and m_objects are only
    // usable after begin() has returned true.
    if (size.isEmpty())
        return false;
    m_writer = std::make_unique<EmfRecordWriter>(size, device->logicalDpiX(), device->logicalDpiY());
    m_objects = std::make_unique<EmfObjectTable>(*m_writer);
    m_picture = QRectF(QPointF(0, 0), size);
    m_visible = m_picture;
    // The guard extends the picture by its longer side all round: 800 x 600 pixels give a guard
    // from (-800, -800) to (1600, 1400).
    const double margin = std::max(size.width(), size.height());
    m_guard = m_picture.adjusted(-margin, -margin, margin, margin);
    m_transform = QTransform();
    m_pen = QPen();
    m_brush = QBrush();
    // With no remembered value, the first fill rule and the first text colour always differ and so
    // get written into the new file.
    m_fillRule.reset();
    m_textColour.reset();
    m_file.clear();
    WriteSetup();
    return true;
}

// Sets the state that all later records rely on. The mapping mode comes first because the extents
// only take effect in a scalable mode. An 800 x 600 picture gets a window of 12800 x 9600 units on
// a viewport of 800 x 600, so one unit is a sixteenth of a pixel.
void EmfPaintEngine::WriteSetup()
{
    const QSize size = m_writer->PictureSize();
    m_writer->Add(ValueRecord(EMR_SETMAPMODE, kMapModeAnisotropic));
    m_writer->Add(SizeRecord(EMR_SETWINDOWEXTEX, size.width() * kUnitsPerPixel, size.height() * kUnitsPerPixel));
    m_writer->Add(SizeRecord(EMR_SETVIEWPORTEXTEX, size.width(), size.height()));
    m_writer->Add(ValueRecord(EMR_SETBKMODE, kBackgroundTransparent));
    m_writer->Add(ValueRecord(EMR_SETTEXTALIGN, kTextAlignBaselineLeft));
    m_writer->Add(ValueRecord(EMR_SETSTRETCHBLTMODE, kStretchColorOnColor));
}

bool EmfPaintEngine::end()
{
    // The object table works on the writer, so it is released before Finish() puts the file
    // together and destroyed before the writer is.
    m_objects->Release();
    m_file = m_writer->Finish();
    m_objects.reset();
    m_writer.reset();
    return true;
}

void EmfPaintEngine::updateState(const QPaintEngineState& state)
{
    const DirtyFlags dirty = state.state();
    if (dirty & DirtyTransform)
        m_transform = state.transform();
    if (dirty & DirtyPen)
        m_pen = state.pen();
    if (dirty & DirtyBrush)
        m_brush = state.brush();
    if (dirty & (DirtyClipEnabled | DirtyClipRegion | DirtyClipPath))
        UpdateClip();
}

// Rebuilds the clip from nothing on each change, as the painter reports the combined clip and not
// the step that led to it. m_visible and the clip in the file are set together, since Cover()
// decides by the first what the second would hide.
void EmfPaintEngine::UpdateClip()
{
    EmfRecord reset(EMR_EXTSELECTCLIPRGN);
    reset.U32(0).U32(kRegionCopy);  // no region: back to the whole picture
    m_writer->Add(std::move(reset));
    m_visible = m_picture;
    if (!painter()->hasClipping())
        return;
    // The painter gives its clip path in logical coordinates, so it needs the painter's whole
    // transform to reach device pixels.
    const QPainterPath clip = painter()->combinedTransform().map(painter()->clipPath());
    // For a clip that is no rectangle this is only its bounding box; the clip in the file cuts the
    // rest.
    m_visible = m_picture & clip.boundingRect();
    // No clip record is needed here: with m_visible empty, Cover() rejects every drawing until the
    // clip changes.
    if (m_visible.isEmpty())
        return;
    if (const std::optional<QRectF> rect = AsRectangle(clip)) {
        // Intersecting is enough because the clip was reset to the whole picture above.
        m_writer->Add(BoxRecord(EMR_INTERSECTCLIPRECT, ToLogical(*rect & m_guard)));
        return;
    }
    std::vector<QPolygon> rings;
    for (const QPolygonF& ring : clip.toSubpathPolygons()) {
        const QPolygonF inside = ClipRing(ring, m_guard);
        if (!inside.isEmpty())
            rings.push_back(ToLogical(inside));
    }
    if (rings.empty()) {
        // The clip's box touches the picture but no ring survived the cut. Without this, later
        // drawings would be written unclipped.
        m_visible = QRectF();
        return;
    }
    // The fill mode in force decides which areas of the path are inside when it becomes the clip,
    // so it is set before the path is selected.
    SetFillRule(clip.fillRule());
    m_writer->Add(EmfRecord(EMR_BEGINPATH));
    m_writer->Add(PolyRecord(rings, true));
    m_writer->Add(EmfRecord(EMR_ENDPATH));
    m_writer->Add(ValueRecord(EMR_SELECTCLIPPATH, kRegionCopy));
}

bool EmfPaintEngine::Strokes() const
{
    return m_pen.style() != Qt::NoPen && m_pen.color().alpha() > 0;
}

bool EmfPaintEngine::Fills() const
{
    return m_brush.style() != Qt::NoBrush && m_brush.color().alpha() > 0;
}

// The root of the determinant averages the scale over both axes: a pen 1.5 wide under a scale of 2
// by 8 gives 1.5 * 4 = 6 pixels. Cosmetic pens ignore the transform and are at least one pixel
// wide.
double EmfPaintEngine::PenWidth() const
{
    const double width = m_pen.widthF();
    if (m_pen.isCosmetic())
        return std::max(width, 1.0);
    return width * std::sqrt(std::abs(m_transform.determinant()));
}

void EmfPaintEngine::SelectPen(bool stroke)
{
    // Box and polygon records outline with whatever pen is selected, so a shape without an outline
    // needs the null pen, or it would get the previous shape's.
    if (!stroke) {
        m_objects->SelectStock(ObjectSlot::Pen, kNullPen);
        return;
    }
    // At least one unit, as a very thin pen would otherwise round to zero: 0.01 pixel is 0.16
    // units.
    const int width = std::max(1, ToLogical(PenWidth()));
    m_objects->Select(ObjectSlot::Pen, EMR_EXTCREATEPEN, PenDefinition(m_pen, width));
}

void EmfPaintEngine::SelectBrush(bool fill)
{
    // As with the pen, closed shapes are filled with the selected brush, so leaving out the fill
    // takes a null brush.
    if (!fill) {
        m_objects->SelectStock(ObjectSlot::Brush, kNullBrush);
        return;
    }
    m_objects->Select(ObjectSlot::Brush, EMR_CREATEBRUSHINDIRECT, BrushDefinition(m_brush));
}

// Writes the mode only when it changes. Clip paths and polygons share the remembered value, so
// every change of mode has to go through here.
void EmfPaintEngine::SetFillRule(Qt::FillRule rule)
{
    if (m_fillRule == rule)
        return;
    m_fillRule = rule;
    m_writer->Add(ValueRecord(EMR_SETPOLYFILLMODE, rule == Qt::WindingFill ? kFillWinding : kFillAlternate));
}

void EmfPaintEngine::SetTextColour(const QColor& colour)
{
    const std::uint32_t colorRef = afx::ToColorRef(colour);
    if (m_textColour == colorRef)
        return;
    m_textColour = colorRef;
    m_writer->Add(ValueRecord(EMR_SETTEXTCOLOR, colorRef));
}

// Callers test this before selecting objects or adding records, so a hidden drawing leaves no
// trace in the file. Only the visible part counts towards the bounds.
bool EmfPaintEngine::Cover(const QRectF& device)
{
    const QRectF seen = device & m_visible;
    if (seen.isEmpty())
        return false;
    m_writer->Cover(seen);
    return true;
}

bool EmfPaintEngine::CoverDrawing(const QRectF& device, bool stroked)
{
    // The pen's width also gives flat lines an area: from (10, 20) to (50, 20) with a one-pixel
    // pen the box is 40 by 0, and it grows to 41 by 1. Unwidened, it would count as empty and be
    // dropped.
    const double halfPen = stroked ? PenWidth() / 2 : 0;
    return Cover(device.adjusted(-halfPen, -halfPen, halfPen, halfPen));
}

void EmfPaintEngine::drawPath(const QPainterPath& path)
{
    // Curves are flattened with the transform applied, so their smoothness follows the size on the
    // page.
    const QList<QPolygonF> parts = path.toSubpathPolygons(m_transform);
    WriteParts(std::vector<QPolygonF>(parts.begin(), parts.end()), path.fillRule(), true);
}

void EmfPaintEngine::drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode)
{
    QPolygonF part = m_transform.map(QPolygonF(QList<QPointF>(points, points + pointCount)));
    const bool polyline = mode == PolylineMode;
    // Qt leaves out the closing point of a polygon. Repeating the first point makes IsClosed()
    // accept the part, so that its outline is stroked as a ring; a triangle goes on with four
    // points.
    if (!polyline && !part.isEmpty() && !part.isClosed())
        part << part.front();
    WriteParts({part}, mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill, !polyline);
}

void EmfPaintEngine::drawLines(const QLineF* lines, int lineCount)
{
    std::vector<QPolygonF> parts;
    parts.reserve(static_cast<std::size_t>(lineCount));
    for (int i = 0; i < lineCount; ++i)
        parts.push_back(QPolygonF({m_transform.map(lines[i].p1()), m_transform.map(lines[i].p2())}));
    WriteParts(parts, Qt::OddEvenFill, false);
}

void EmfPaintEngine::drawRects(const QRectF* rects, int rectCount)
{
    for (int i = 0; i < rectCount; ++i) {
        // True means the rectangle is dealt with, even if nothing was visible; only false calls
        // for the path.
        if (WriteBox(EMR_RECTANGLE, rects[i]))
            continue;
        QPainterPath path;
        path.addRect(rects[i]);
        drawPath(path);
    }
}

void EmfPaintEngine::drawEllipse(const QRectF& rect)
{
    if (WriteBox(EMR_ELLIPSE, rect))
        return;
    QPainterPath path;
    path.addEllipse(rect);
    drawPath(path);
}

// Returns false, having written nothing, when the shape can't be a box record: it is turned or
// sheared, or it reaches beyond the guard, where only a path can be cut. The callers then draw it
// as a path.
bool EmfPaintEngine::WriteBox(std::uint32_t type, const QRectF& rect)
{
    const QRectF device = m_transform.mapRect(rect).normalized();
    if (!KeepsUpright(m_transform) || !m_guard.contains(device))
        return false;
    const bool fill = Fills(), stroke = Strokes();
    if ((!fill && !stroke) || !CoverDrawing(device, stroke))
        return true;
    SelectPen(stroke);
    SelectBrush(fill);
    m_writer->Add(BoxRecord(type, ToLogical(device)));
    return true;
}

void EmfPaintEngine::WriteParts(const std::vector<QPolygonF>& parts, Qt::FillRule rule, bool mayFill)
{
    const bool fill = mayFill && Fills();
    const bool stroke = Strokes();
    if (!fill && !stroke)
        return;
    const bool allClosed = std::all_of(parts.begin(), parts.end(), IsClosed);
    if (fill || allClosed) {
        // Filled areas close every part; outlines stroke them as rings only when all are closed.
        WriteRings(parts, fill, stroke && allClosed, rule);
        // What is left after this is a filled shape with an open part. Its area was written with
        // the null pen, and its outline follows as lines, without the closing edge the fill
        // implies.
        if (!stroke || allClosed)
            return;
    }
    WriteLines(parts);
}

void EmfPaintEngine::WriteRings(const std::vector<QPolygonF>& rings, bool fill, bool stroke, Qt::FillRule rule)
{
    std::vector<QPolygon> logical;
    QRectF covered;
    for (const QPolygonF& ring : rings) {
        const QPolygonF inside = ClipRing(ring, m_guard);
        // ClipRing() returns a ring within the guard unchanged, so it may still have too few
        // points to enclose an area.
        if (inside.size() < 3)
            continue;
        covered |= inside.boundingRect();
        logical.push_back(ToLogical(inside));
    }
    if (logical.empty() || !CoverDrawing(covered, stroke))
        return;
    SelectPen(stroke);
    SelectBrush(fill);
    SetFillRule(rule);
    m_writer->Add(PolyRecord(logical, true));
}

void EmfPaintEngine::WriteLines(const std::vector<QPolygonF>& lines)
{
    std::vector<QPolygon> logical;
    QRectF covered;
    for (const QPolygonF& line : lines) {
        // A line that leaves the guard and comes back yields several runs; all go into one record.
        for (const QPolygonF& run : ClipLine(line, m_guard)) {
            covered |= run.boundingRect();
            logical.push_back(ToLogical(run));
        }
    }
    if (logical.empty() || !CoverDrawing(covered, true))
        return;
    SelectPen(true);
    m_writer->Add(PolyRecord(logical, false));
}

void EmfPaintEngine::drawTextItem(const QPointF& origin, const QTextItem& item)
{
    const QString text = item.text();
    // Text is painted in the pen's colour, so the pen decides whether it shows at all.
    if (text.isEmpty() || !Strokes())
        return;
    const QRectF box(origin.x(), origin.y() - item.ascent(), item.width(), item.ascent() + item.descent());
    const QRectF device = m_transform.mapRect(box);
    if (!Cover(device))
        return;
    const QFont font = item.font();
    // A font sized in points reports no pixel size. 12 points at 96 dpi are 12 * 96 / 72 = 16
    // pixels.
    const double emPixels =
        font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * paintDevice()->logicalDpiY() / 72.0;
    // Degrees counter-clockwise, hence the minus: device y points down, and a painter turned by 90
    // has m11 = 0 and m12 = 1, which gives -90. The font takes tenths of a degree, here -900.
    const double angle = std::atan2(-m_transform.m12(), m_transform.m11()) * 180 / std::numbers::pi;
    // The em height follows the vertical scale and the advances below the horizontal one, so
    // stretched text keeps its run width.
    const int emHeight = std::max(1, ToLogical(emPixels * AxisScale(m_transform, true)));
    const std::vector<int> advances =
        RunAdvances(text, QFontMetricsF(font, paintDevice()), item.width(), AxisScale(m_transform, false));
    SetTextColour(m_pen.color());
    m_objects->Select(ObjectSlot::Font, EMR_EXTCREATEFONTINDIRECTW,
                      FontDefinition(font, emHeight, static_cast<int>(std::lround(angle * 10))));
    // The origin is the left end of the baseline, which matches the alignment set in WriteSetup().
    const QPointF start = m_transform.map(origin);
    m_writer->Add(
        TextRecord(text, QPoint(ToLogical(start.x()), ToLogical(start.y())), advances, device.toAlignedRect()));
}

void EmfPaintEngine::drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source)
{
    drawImage(target, pixmap.toImage(), source);
}

void EmfPaintEngine::drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                               Qt::ImageConversionFlags)
{
    // A transform that flattens everything to a line or point has no inverse, and the visible area
    // could not be mapped back into the target's coordinates.
    bool invertible = false;
    const QTransform toTarget = m_transform.inverted(&invertible);
    if (image.isNull() || source.isEmpty() || target.isEmpty() || !invertible)
        return;
    // Only the source pixels under the visible part, at most at the picture's resolution.
    const QRectF seen = toTarget.mapRect(m_visible) & target.normalized();
    if (seen.isEmpty())
        return;
    const double perUnitX = source.width() / target.width();
    const double perUnitY = source.height() / target.height();
    // Finds the source pixels behind the visible part, rounded outwards to whole ones. With 1000
    // source pixels on a target 100 wide, perUnitX is 10, and a visible stretch from 20 to 50
    // needs pixels 200 to 500.
    const QRect pixels =
        QRectF(source.left() + (seen.left() - target.left()) * perUnitX,
               source.top() + (seen.top() - target.top()) * perUnitY, seen.width() * perUnitX, seen.height() * perUnitY)
            .normalized()
            .toAlignedRect() &
        image.rect();
    if (pixels.isEmpty())
        return;
    // Rounding to whole pixels moved the edges, so the target is worked out again from the pixels
    // really taken; otherwise the image would shift or stretch slightly.
    const QRectF placed(target.left() + (pixels.left() - source.left()) / perUnitX,
                        target.top() + (pixels.top() - source.top()) / perUnitY, pixels.width() / perUnitX,
                        pixels.height() / perUnitY);
    const QRectF device = m_transform.mapRect(placed);
    if (!Cover(device))
        return;
    QImage part = image.copy(pixels);
    const QSize resolution(std::max(1, static_cast<int>(std::ceil(placed.width() * AxisScale(m_transform, false)))),
                           std::max(1, static_cast<int>(std::ceil(placed.height() * AxisScale(m_transform, true)))));
    // Only ever shrinks: boundedTo() keeps each side at or below the pixels there are, so an
    // enlarged image is stored at its own size.
    if (part.width() > resolution.width() || part.height() > resolution.height())
        part = part.scaled(resolution.boundedTo(part.size()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const bool upright = KeepsUpright(m_transform) && m_transform.m11() > 0 && m_transform.m22() > 0;
    if (upright) {
        m_writer->Add(BitmapRecord(part, ToLogical(device), device.toAlignedRect()));
        return;
    }
    // Turned or mirrored: written in the image's own frame under a world transform to the page
    // (logical units: the painter's transform, its offset in sixteenths of a pixel).
    m_writer->Add(EmfRecord(EMR_SAVEDC));
    EmfRecord transform(EMR_SETWORLDTRANSFORM);
    transform.F32(static_cast<float>(m_transform.m11())).F32(static_cast<float>(m_transform.m12()));
    transform.F32(static_cast<float>(m_transform.m21())).F32(static_cast<float>(m_transform.m22()));
    // The matrix works on logical units, so only the offset needs scaling. With m11 = 2 and dx =
    // 5, x = 10 is written as 160 and lands on 320 + 80 = 400 units, which is pixel 25.
    transform.F32(static_cast<float>(m_transform.dx() * kUnitsPerPixel));
    transform.F32(static_cast<float>(m_transform.dy() * kUnitsPerPixel));
    m_writer->Add(std::move(transform));
    // The box is in the image's own frame, but the bounds are given in page pixels after the
    // transform.
    m_writer->Add(BitmapRecord(part, ToLogical(placed), device.toAlignedRect()));
    // Minus one returns to the state saved last, so the world transform doesn't affect later
    // records.
    m_writer->Add(ValueRecord(EMR_RESTOREDC, static_cast<std::uint32_t>(-1)));
}

}  // namespace moLib::emf
