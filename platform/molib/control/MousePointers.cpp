/*
 * Maps a pointer code to a cursor, using Qt's stock shapes except for the two zoom tools, whose
 * magnifier is painted anew on each call.
 */
#include "molib/control/MousePointers.h"

#include <QCursor>
#include <QPainter>
#include <QPixmap>

namespace moLib {
namespace {

enum class LensSign { Plus, Minus };

// A magnifying glass with an optional sign in the lens; the hot spot is the lens centre.
QCursor MagnifierCursor(LensSign sign)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The wide white pass comes first, so the black one leaves a one-pixel white rim that keeps
    // the glass visible on dark maps.
    for (const auto& [colour, width] : {std::pair{QColor(Qt::white), 4.0}, std::pair{QColor(Qt::black), 2.0}}) {
        painter.setPen(QPen(colour, width));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(12, 12), 8, 8);
        // The handle starts just outside the lens, whose rim crosses the diagonal near (17.7,
        // 17.7).
        painter.drawLine(QPointF(18, 18), QPointF(28, 28));
        // Both signs share this bar; the plus only adds the upright.
        painter.drawLine(QPointF(8, 12), QPointF(16, 12));
        if (sign == LensSign::Plus)
            painter.drawLine(QPointF(12, 8), QPointF(12, 16));
    }
    painter.end();
    return QCursor(pixmap, 12, 12);
}

}  // namespace

QCursor CursorForMousePointer(long code)
{
    switch (code) {
    case MousePointer::Cross: return QCursor(Qt::CrossCursor);
    case MousePointer::CenterAt: return QCursor(Qt::SizeAllCursor);
    case MousePointer::PickCell: return QCursor(Qt::PointingHandCursor);
    case MousePointer::ZoomIn: return MagnifierCursor(LensSign::Plus);
    case MousePointer::ZoomOut: return MagnifierCursor(LensSign::Minus);
    case MousePointer::Pan: return QCursor(Qt::OpenHandCursor);
    case MousePointer::Route: return QCursor(Qt::CrossCursor);
    default: return QCursor(Qt::ArrowCursor);
    }
}

}  // namespace moLib
