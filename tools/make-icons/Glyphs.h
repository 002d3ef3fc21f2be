#pragma once
// Drawing vocabulary of the toolbar icons: each glyph draws into the 16 x 16
// square of a QPainter (or a part of it), so that the icons share one look.

#include <QColor>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace icons {

// Palette: one colour per family of commands, so that bars read at a glance.
namespace colour {
inline const QColor ink{40, 40, 48};
inline const QColor paper{255, 255, 255};
inline const QColor navy{30, 80, 170};
inline const QColor sky{110, 170, 235};
inline const QColor grass{40, 150, 60};
inline const QColor leaf{130, 200, 90};
inline const QColor sun{245, 190, 40};
inline const QColor orange{240, 130, 30};
inline const QColor red{210, 40, 40};
inline const QColor rose{240, 150, 170};
inline const QColor violet{130, 70, 180};
inline const QColor teal{20, 150, 150};
inline const QColor grey{130, 130, 140};
inline const QColor skin{240, 200, 160};
inline const QColor brown{140, 90, 40};
}  // namespace colour

void Magnifier(QPainter& p, char sign);  // '+', '-' or 0 for none
void Arrow(QPainter& p, QPointF tip, double scale);  // the select pointer
void Hand(QPainter& p);
void Target(QPainter& p, QColor tint);
void CurvedArrow(QPainter& p, QColor tint);
void Globe(QPainter& p);
void ExtentArrow(QPainter& p, bool forward);
void Layers(QPainter& p);
void Legend(QPainter& p);
void Folder(QPainter& p);
void Ruler(QPainter& p);
void Printer(QPainter& p);
void DashedShape(QPainter& p, char kind);  // 'c' circle, 'r' rectangle, 'p' polygon

// Network pictures.
void Sector(QPainter& p, QPointF apex, double radius, double fromDeg, double spanDeg, QColor fill);
void Tower(QPainter& p, QRectF box, QColor tint);
void Waves(QPainter& p, QPointF centre, QColor tint);
void Samples(QPainter& p, QColor tint);  // a diagonal drive route of sample dots
void Road(QPainter& p, QColor tint);  // a route segment across the square
void Zone(QPainter& p, QColor fill);  // an irregular area

// Badges: a round patch in the lower right corner over a picture.
void BadgeText(QPainter& p, const char* text, QColor background);
void BadgeCheck(QPainter& p);
void BadgeQuery(QPainter& p);
void BadgeCross(QPainter& p);
void BadgeArrow(QPainter& p, bool outward);
void BadgeEye(QPainter& p);
void BadgePencil(QPainter& p);

// A bold character filling the square (text tool, info sign).
void Letter(QPainter& p, QRectF box, const char* text, QColor tint);

}  // namespace icons
