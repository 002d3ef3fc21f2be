#pragma once
// The widget of the map control: keeps the drawn layers as a cached base image, paints the
// overlay over it on every repaint and turns Qt's mouse input into the control's events.

#include "molib/control/TrackHook.h"

#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QWidget>

#include <optional>
#include <vector>

// Declared only: the meta-object compiler cannot read the string header.
class CString;

namespace moLib {

class CMap1;

class MapWidget : public QWidget {
    Q_OBJECT
public:
    MapWidget(CMap1& map, QWidget* parent);
    ~MapWidget() override;

    // The layers must be drawn again at the next repaint (extent, layers or colours changed).
    void InvalidateBase();
    // Only area (client pixels) of the layers must be drawn again; the rest of the image is kept.
    void InvalidateBaseArea(const QRect& area);
    // Inside the mouse-down event: follows the mouse until the button is released, drawing the
    // base image shifted; returns the shift in pixels, or nothing outside a mouse-down event.
    std::optional<QPoint> RunPan();
    // Rubber-band tracking from the last press: rectangles and circles end at the release, lines
    // and polygons at a double click. Returns the pixels (rectangle and circle: start and end;
    // line and polygon: the vertices), or nothing outside a mouse-down event or after Esc.
    std::optional<std::vector<QPointF>> RunTrack(TrackKind kind);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Files dragged from outside go to the control's DragOver and DragDrop (MapWidgetDrop.cpp).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct PanDrag {
        QPoint start;
        QPoint offset;
        bool done = false;
    };

    struct TrackDrag {
        TrackKind kind;
        std::vector<QPointF> points;  // fixed vertices (the start point first)
        QPointF current;
        bool done = false;
        bool cancelled = false;
    };

    void DrawRubber(QPainter& painter) const;
    // Brings the cached layer image up to date: whole, or only the stale areas when it can.
    void UpdateBase();
    // Draws the stale areas into the base image; false when a whole redraw is needed instead.
    bool RedrawStaleSections();
    // Raises DragOver for a move and answers the event with the effect the owner set.
    void AnswerDrag(QDragMoveEvent* event, short state);

    CMap1& m_map;
    std::optional<TrackDrag> m_track;  // set while RunTrack follows the mouse
    QImage m_base;
    bool m_baseValid = false;
    // Areas of a valid base image to draw again.
    QRegion m_staleArea;
    std::optional<PanDrag> m_pan;  // set while RunPan follows the mouse
    // Pan and tracking run only inside the owner's mouse-down handler, from the press point.
    bool m_inMouseDown = false;
    QPoint m_lastPress;
    // The local files of the drag in progress, read at its enter (moves carry the same data and
    // a leave carries none), and the effect last accepted.
    std::vector<CString> m_dragFiles;
    long m_dragEffect = 0;
};

}  // namespace moLib
