/*
 * Caches the drawn layers in an image and, on each paint, copies that image to the window with the
 * overlay and any rubber band on top. Invalidation only marks the cache or parts of it as stale;
 * the drawing itself waits for the next paint event. Pan and tracking are modal: called from
 * inside the owner's mouse-down handler, they spin a nested event loop while the ordinary mouse
 * and key handlers update the drag state in m_pan or m_track. While either is set, those handlers
 * feed the drag instead of raising control events.
 */
#include "molib/control/MapWidget.h"

#include "molib/control/CMap1.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QScopeGuard>

#include <cmath>
#include <utility>

namespace moLib {
namespace {

// The bits add up, so left and right held together give 1 | 2 = 3.
short ButtonsOf(Qt::MouseButtons buttons)
{
    short result = 0;
    if (buttons & Qt::LeftButton)
        result |= MouseButton::Left;
    if (buttons & Qt::RightButton)
        result |= MouseButton::Right;
    if (buttons & Qt::MiddleButton)
        result |= MouseButton::Middle;
    return result;
}

short ShiftOf(Qt::KeyboardModifiers modifiers)
{
    short result = 0;
    if (modifiers & Qt::ShiftModifier)
        result |= ShiftState::Shift;
    if (modifiers & Qt::ControlModifier)
        result |= ShiftState::Ctrl;
    if (modifiers & Qt::AltModifier)
        result |= ShiftState::Alt;
    return result;
}

// The cast drops the fraction of Qt's position: 10.7 becomes pixel 10.
long PixelX(const QMouseEvent* event)
{
    return static_cast<long>(event->position().x());
}
long PixelY(const QMouseEvent* event)
{
    return static_cast<long>(event->position().y());
}

}  // namespace

MapWidget::MapWidget(CMap1& map, QWidget* parent) : QWidget(parent), m_map(map)
{
    // Qt no longer clears the background, so paintEvent has to cover the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves must arrive with no button held, or the rubber band of a line would stand still
    // between clicks.
    setMouseTracking(true);
    // Esc ends a tracking: the map takes the keyboard focus when clicked.
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
}

MapWidget::~MapWidget() = default;

void MapWidget::InvalidateBase()
{
    m_baseValid = false;
    m_staleArea = QRegion();
    update();
}

void MapWidget::InvalidateBaseArea(const QRect& area)
{
    // Clipping keeps sections inside the image: in an 800 x 600 widget, a 50 x 50 area at (790,
    // 590) shrinks to 10 x 10.
    const QRect inside = area & rect();
    if (inside.isEmpty())
        return;
    // An invalid base is redrawn whole anyway, so there is nothing to collect.
    if (m_baseValid)
        m_staleArea += inside;
    update(inside);
}

bool MapWidget::RedrawStaleSections()
{
    // The list is emptied before drawing, so an area invalidated by a layer's draw is kept for a
    // later paint and does not disturb this loop.
    const QRegion stale = std::exchange(m_staleArea, QRegion());
    QPainter basePainter(&m_base);
    // Source mode replaces the old pixels, alpha included, instead of blending the new section
    // over them.
    basePainter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& section : stale) {
        // Each section is drawn on an image of its own so that every layer painter sees a
        // surface whose origin is the section's corner.
        QImage part(section.size(), QImage::Format_ARGB32_Premultiplied);
        QPainter partPainter(&part);
        if (!m_map.DrawBaseSection(partPainter, size(), section))
            return false;
        partPainter.end();
        basePainter.drawImage(section.topLeft(), part);
    }
    return true;
}

void MapWidget::UpdateBase()
{
    if (m_baseValid && m_base.size() == size()) {
        // Done, unless a section needs a whole redraw or a layer's draw asked for one meanwhile.
        if (RedrawStaleSections() && m_baseValid)
            return;
        // Drawn whole instead: the window, too, is painted whole, not only the stale areas.
        update();
    }
    // The whole redraw covers whatever sections were still pending.
    m_staleArea = QRegion();
    m_base = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    QPainter basePainter(&m_base);
    m_map.DrawBase(basePainter, size());
    m_baseValid = true;
}

void MapWidget::paintEvent(QPaintEvent*)
{
    UpdateBase();
    QPainter painter(this);
    if (m_pan) {
        // The shifted image leaves a strip bare: an offset of (30, 0) uncovers 30 pixels at the
        // left edge. The overlay is not drawn during a pan.
        painter.fillRect(rect(), m_map.BackQColor());
        painter.drawImage(m_pan->offset, m_base);
        return;
    }
    painter.drawImage(0, 0, m_base);
    m_map.DrawOverlay(painter);
    if (m_track)
        DrawRubber(painter);
}

void MapWidget::DrawRubber(QPainter& painter) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    const QPointF start = m_track->points.front();
    switch (m_track->kind) {
    // A drag up or to the left gives a negative width or height, which normalized() turns round.
    case TrackKind::Rectangle: painter.drawRect(QRectF(start, m_track->current).normalized()); break;
    case TrackKind::Circle: {
        const QPointF d = m_track->current - start;
        // The press point is the centre and the pointer lies on the rim: from (10, 10) to (40, 50)
        // the radius is 50.
        const double r = std::hypot(d.x(), d.y());
        painter.drawEllipse(start, r, r);
        break;
    }
    case TrackKind::Line:
    case TrackKind::Polygon: {
        QPolygonF path(QList<QPointF>(m_track->points.begin(), m_track->points.end()));
        // The pointer serves as a provisional last vertex, which is not stored in the track.
        path << m_track->current;
        if (m_track->kind == TrackKind::Polygon)
            painter.drawPolygon(path);
        else
            painter.drawPolyline(path);
        break;
    }
    }
    painter.restore();
}

void MapWidget::resizeEvent(QResizeEvent*)
{
    // No update() is needed, since Qt repaints after a resize.
    m_baseValid = false;
}

void MapWidget::mousePressEvent(QMouseEvent* event)
{
    m_lastPress = event->position().toPoint();
    // The second press of a double click raises only DblClick (Qt sends that right after it).
    if (event->flags() & Qt::MouseEventCreatedDoubleClick)
        return;
    if (m_track) {
        if (m_track->kind == TrackKind::Line || m_track->kind == TrackKind::Polygon)
            m_track->points.push_back(event->position());
        return;
    }
    m_inMouseDown = true;
    // The guard clears the flag even if the owner's handler throws, so no later call can start a
    // drag outside a press.
    const auto leave = qScopeGuard([this] { m_inMouseDown = false; });
    m_map.FireMouseDown(ButtonsOf(event->button()), ShiftOf(event->modifiers()), PixelX(event), PixelY(event));
}

void MapWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pan) {
        m_pan->offset = event->position().toPoint() - m_pan->start;
        update();
        return;
    }
    if (m_track) {
        m_track->current = event->position();
        update();
        return;
    }
    // A move has no button of its own, so the set of buttons held down is passed instead.
    m_map.FireMouseMove(ButtonsOf(event->buttons()), ShiftOf(event->modifiers()), PixelX(event), PixelY(event));
}

void MapWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_pan) {
        // The release position counts too: pressed at (100, 80) and released at (130, 70), the
        // offset is (30, -10).
        m_pan->offset = event->position().toPoint() - m_pan->start;
        m_pan->done = true;
        return;
    }
    if (m_track) {
        m_track->current = event->position();
        if (m_track->kind == TrackKind::Rectangle || m_track->kind == TrackKind::Circle)
            m_track->done = true;
        return;
    }
    m_map.FireMouseUp(ButtonsOf(event->button()), ShiftOf(event->modifiers()), PixelX(event), PixelY(event));
}

void MapWidget::mouseDoubleClickEvent(QMouseEvent*)
{
    if (m_track) {
        // The first press of the double click already stored its vertex and the second stores
        // none: clicks at A and B and a double click at C give A, B, C.
        m_track->done = true;
        return;
    }
    m_map.FireDblClick();
}

std::optional<QPoint> MapWidget::RunPan()
{
    if (!m_inMouseDown || m_pan || m_track)
        return std::nullopt;
    m_pan = PanDrag{m_lastPress, QPoint(), false};
    QEventLoop loop;
    // A hidden widget gets no release any more: that ends the drag too.
    while (!m_pan->done && isVisible())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    // Copied before the reset destroys it. A drag ended by hiding the widget still returns the
    // shift reached so far, unlike RunTrack.
    const QPoint offset = m_pan->offset;
    m_pan.reset();
    update();
    return offset;
}

void MapWidget::keyPressEvent(QKeyEvent* event)
{
    if (m_track && event->key() == Qt::Key_Escape) {
        m_track->cancelled = true;
        return;
    }
    QWidget::keyPressEvent(event);
}

std::optional<std::vector<QPointF>> MapWidget::RunTrack(TrackKind kind)
{
    if (!m_inMouseDown || m_pan || m_track)
        return std::nullopt;
    // Pointer and start coincide at first, so a click without a move yields two equal points for a
    // rectangle or circle.
    m_track = TrackDrag{kind, {QPointF(m_lastPress)}, QPointF(m_lastPress)};
    QEventLoop loop;
    while (!m_track->done && !m_track->cancelled && isVisible())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    TrackDrag track = std::move(*m_track);
    m_track.reset();
    update();
    // Neither cancelled nor done means that the widget was hidden during the tracking.
    if (track.cancelled || !track.done)
        return std::nullopt;
    if (kind == TrackKind::Rectangle || kind == TrackKind::Circle)
        return std::vector<QPointF>{track.points.front(), track.current};
    return std::move(track.points);
}

}  // namespace moLib
