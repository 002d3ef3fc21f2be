#pragma once
// The map control as a window: extent and projection, layers, colours, cursor, events.

#include "afx/gdi/GdiTypes.h"
#include "afx/window/CWnd.h"
#include "molib/control/CMoTrackingLayer.h"
#include "molib/control/IMapEvents.h"
#include "molib/control/TrackHook.h"
#include "molib/data/wrappers/CMoLayers.h"
#include "molib/data/wrappers/CMoRecordset.h"
#include "molib/geometry/CMoEllipse.h"
#include "molib/geometry/CMoLine.h"
#include "molib/geometry/CMoPoint.h"
#include "molib/geometry/CMoPolygon.h"
#include "molib/geometry/CMoRectangle.h"
#include "molib/geometry/MapTransform.h"

#include <map>
#include <optional>

class QColor;
class QImage;
class QPainter;
class QRect;
class QSize;

namespace moLib {

class LabelLayout;
class LabelledLines;
class MapWidget;

// Create it as a child window (Create), hand it the owner's event sink, then use the members
// below. Until an extent is set the map shows its full extent. Extents of zero width and height
// or with non-finite sides are refused (the extent stays as it was).
class CMap1 : public CWnd {
public:
    CMap1();
    ~CMap1() override;

    // The sink gets every event of the control; null for none.
    void SetEventSink(IMapEvents* sink) noexcept { m_sink = sink; }

    // The visible extent (the whole window; a new rectangle on every call).
    [[nodiscard]] CMoRectangle GetExtent() const;
    // Shows rect whole, centred (a copy is kept). Derived controls record history around it.
    virtual void SetExtent(const CMoRectangle& rect);
    // The extent set with SetFullExtent, else the union of the layers' extents; empty when neither.
    [[nodiscard]] CMoRectangle GetFullExtent() const;
    void SetFullExtent(const CMoRectangle& rect);

    [[nodiscard]] COLORREF GetBackColor() const noexcept { return m_backColor; }
    void SetBackColor(COLORREF colour);
    [[nodiscard]] long GetMousePointer() const noexcept { return m_mousePointer; }
    // One of MousePointer's codes.
    void SetMousePointer(long code);

    [[nodiscard]] CMoLayers& GetLayers() noexcept { return m_layers; }
    [[nodiscard]] const CMoLayers& GetLayers() const noexcept { return m_layers; }

    [[nodiscard]] CMoTrackingLayer& GetTrackingLayer() noexcept { return m_tracking; }

    // Draws the layers again and then the overlay.
    void Refresh();
    // Draws the layers again within rect (map units) only, all of them in their order so that
    // the layers above index stay above it; the rest of the drawn map is kept. An empty rect
    // means the layer's extent. Labels are placed for the whole map at once, so with a labelled
    // layer on the map, and before an extent is set, the whole map is drawn again. An index
    // outside the collection does nothing.
    void RefreshLayer(short index, const CMoRectangle& rect = CMoRectangle());

    // Inside the after-draw callback: draws shape with symbol (a Symbol object) on the surface
    // being drawn. Outside it nothing is drawn.
    void DrawShape(const CMoShape& shape, LPDISPATCH symbol);
    // Inside the after-draw callback: each of lines with symbol (a Symbol object), then its label
    // with textSymbol (a TextSymbol object; null for no labels) at its middle, one after another,
    // as DrawShape and DrawText would draw them.
    void DrawLabelledLines(const LabelledLines& lines, LPDISPATCH symbol, LPDISPATCH textSymbol);
    // Inside the after-draw callback: the outline of a square side pixels across, lineWidth
    // pixels wide, in colour, around the pixel of every point of records (FromMapPoint's pixel,
    // cut toward zero to whole pixels; the square's top-left is side / 2 up and left of it), in
    // one pass however many there are. The cursor of records stays where it is. Records of any
    // other shape type are not drawn and give FALSE.
    BOOL DrawPointSquares(const CMoRecordset& records, int side, int lineWidth, COLORREF colour);
    // Inside the after-draw callback: draws text (UTF-8) with textSymbol (a TextSymbol object),
    // anchored at a point shape, or at the centre of any other shape's extent.
    void DrawText(const char* text, const CMoShape& shape, LPDISPATCH textSymbol);
    // Shows shape in black and hides it again, count times, on a timer (never blocking a paint).
    void FlashShape(const CMoShape& shape, short count);

    // Client pixel -> map point (a new point).
    [[nodiscard]] CMoPoint ToMapPoint(float x, float y) const;
    // Map point -> client pixel.
    void FromMapPoint(const CMoPoint& point, float* x, float* y) const;
    // A distance in pixels as map units.
    [[nodiscard]] double ToMapDistance(float pixels) const;
    // Moves the view so that (x, y) is the centre; the scale stays.
    void CenterAt(double x, double y);
    // Inside a mouse-down handler: drags the map with the mouse until the button is released,
    // then shows the moved extent. Does nothing when no button is down.
    void Pan();

    // Inside a mouse-down handler: a rubber shape from the press point, drawn over the map while
    // the user drags (rectangle, circle: until the release; line, polygon: each click adds a
    // vertex, a double click ends). A plain click gives a zero-size rectangle. Esc, or no button
    // down, gives an empty wrapper. A set TrackHook answers instead of the user.
    [[nodiscard]] CMoRectangle TrackRectangle();
    [[nodiscard]] CMoLine TrackLine();
    [[nodiscard]] CMoPolygon TrackPolygon();
    // A circle: an ellipse centred on the press point through the release point.
    [[nodiscard]] CMoEllipse TrackCircle();

    // Pictures of the map as the window shows it (layers, tracking layer and the after-draw
    // callback drawn on the picture), at the window's size times scaleFactor. Each returns FALSE
    // when it fails (no window, a bad argument, a file that cannot be written) and then leaves
    // no file behind; an existing file is replaced only by a complete picture.
    // exportType: moExportBMP, or moExportEMF for a vector metafile (shapes and text as
    // themselves, images as bitmaps) at the window's resolution.
    BOOL ExportMap(long exportType, LPCTSTR outputFile, double scaleFactor);
    // quality 0..100. useSourceResolution has no effect: image layers are drawn at the
    // picture's resolution.
    BOOL ExportMapToJpeg(LPCTSTR outputFile, long quality, BOOL progressive, double scaleFactor,
                         BOOL useSourceResolution);
    // Puts the picture on the clipboard as a bitmap (CF_BITMAP); FALSE when the clipboard is open.
    BOOL CopyMap(double scaleFactor);
    // Draws the map into the rectangle (x, y, width, height) of the DC, in its logical units,
    // as large as fits with the shown extent's aspect kept, centred in the rectangle.
    BOOL PrintMap(HDC hDC, long x, long y, long width, long height);

    // The start-up properties the view sets (kMapStartupProperties of DispatchIds.h): accepted
    // and kept, no effect on drawing. Other ids throw std::invalid_argument.
    void SetProperty(long dispid, long value);
    [[nodiscard]] long GetProperty(long dispid) const;

    // Widget side (platform use).
    [[nodiscard]] MapTransform Transform() const;
    void DrawBase(QPainter& painter, const QSize& size);
    // The layers within section (pixels of a window of that size), drawn with the section's top
    // left at (0, 0) of painter. false when they queued labels: then only a whole redraw is right.
    [[nodiscard]] bool DrawBaseSection(QPainter& painter, const QSize& size, const QRect& section);
    void DrawOverlay(QPainter& painter);
    [[nodiscard]] QColor BackQColor() const;
    void FireMouseDown(short button, short shift, long x, long y);
    void FireMouseMove(short button, short shift, long x, long y);
    void FireMouseUp(short button, short shift, long x, long y);
    void FireDblClick();
    // The effect the owner set (DropEffect::None without an owner).
    [[nodiscard]] long FireDragOver(const std::vector<CString>& files, long x, long y, short state);
    void FireDragDrop(const std::vector<CString>& files, long x, long y);

protected:
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent) override;

private:
    // The size of the exports' pictures: empty without a window or with a bad scale factor.
    [[nodiscard]] QSize PictureSize(double scaleFactor) const;
    // The map on a painter of a picture of that size.
    void DrawPicture(QPainter& painter, const QSize& size);
    // The picture of the raster exports: null when PictureSize is empty.
    [[nodiscard]] QImage Picture(double scaleFactor);
    [[nodiscard]] BOOL ExportMetafile(const QString& path, double scaleFactor);
    // Layers and overlay at the window's size on any painter (its transform scales them).
    void DrawMap(QPainter& painter);
    // The visible layers from the bottom up, their labels queued.
    void DrawLayers(QPainter& painter, const MapTransform& transform, LabelLayout& labels);
    // The view in a window of that size: the extent set, fitted whole; without one, the full
    // extent fitted whole a few pixels inside the window's edges.
    [[nodiscard]] MapTransform TransformFor(int width, int height) const;
    // What a map without an extent of its own shows.
    [[nodiscard]] MapBounds FullViewBounds() const;
    // Sets the shown extent without anyone's bookkeeping (pan, centre, plain setter).
    void ApplyBounds(const MapBounds& bounds);
    void InvalidateLayers();
    void RepaintOverlay();
    void FlashStep();
    // The tracked shape in map units: the hook's answer, else the user's drag.
    [[nodiscard]] CMoShape Track(TrackKind kind);
    // The window's widget; null before Create and after the window is destroyed.
    [[nodiscard]] MapWidget* Widget() const;

    IMapEvents* m_sink = nullptr;
    CMoLayers m_layers;
    std::optional<MapBounds> m_extent;
    std::optional<MapBounds> m_fullExtent;
    COLORREF m_backColor = 0xFFFFFF;
    long m_mousePointer = 0;
    std::map<long, long> m_startupProperties;
    CMoTrackingLayer m_tracking{[this] { RepaintOverlay(); }};
    // Set while the overlay is being drawn: DrawShape draws here.
    QPainter* m_overlayPainter = nullptr;
    // The shape being flashed and how many showings and hidings are left.
    CMoShape m_flashShape;
    int m_flashSteps = 0;
    bool m_flashShown = false;
};

}  // namespace moLib
