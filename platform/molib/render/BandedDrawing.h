#pragma once
// Shapes drawn onto an image in horizontal bands, several bands at once on the drawing threads.
// Each band paints into rows of its own, so no two threads write the same pixels, and every
// pixel ends as it would had the shapes been drawn one after another onto the whole image.

#include <cstddef>
#include <functional>

class QPainter;
class QSize;

namespace moLib {

// The pixel rows a shape's vertices lie between (top <= bottom); top above bottom: no vertex.
// cuttable: the shape paints a row alike on an image that ends at any row (a straight stroke wider
// than a pixel, filled as its outline), so a band's scratch image need not reach past it. Hairlines
// are stepped from where the image cuts them, and outlines with joins clipped where it ends: either
// can move pixels by a shade.
struct ShapeRows {
    double top;
    double bottom;
    bool cuttable = false;
};

// Draws a shape onto a band's painter, its geometry moved up by rowOffset pixels.
using BandShapeDraw = std::function<void(QPainter& band, std::size_t shape, double rowOffset)>;

// The number of bands worth splitting the drawing of count shapes on painter into: 1 when the
// painter cannot be split (not an image, a transform, a clip, an opacity or a composition of its
// own: printers, picture files and scaled painters), when the shapes are too few to pay for it
// (fewer than fewest: below a thousand small polygons the threads cost more than they save), or
// when no other thread is free.
[[nodiscard]] int BandsFor(QPainter& painter, std::size_t count, std::size_t fewest = 1'000);
// The bands of count shapes on an image of that size that a painter could split.
[[nodiscard]] int BandsForImage(const QSize& size, std::size_t count, std::size_t fewest = 1'000);

using ShapeRowsOf = std::function<ShapeRows(std::size_t shape)>;

// Draws shapes [0, count) in order, with draw(band, shape, rowOffset), in bands horizontal bands of
// painter's image (bands from BandsFor; 1 draws straight onto painter with offset 0). rowsOf
// tells which bands a shape reaches, asked once per shape and only when there are bands; shapes
// are drawn with pens of at most one pixel, whose antialiased edges reach two rows beyond the
// vertices.
void DrawInBands(QPainter& painter, std::size_t count, int bands, const ShapeRowsOf& rowsOf, const BandShapeDraw& draw);

// Makes the draw of one band on the thread that draws that band, for what a thread must keep to
// itself (fonts and their glyph caches are not shared between threads).
using BandDrawMaker = std::function<BandShapeDraw()>;
// DrawInBands with the draw of each band made by makeDraw (once for all without bands).
void DrawInBands(QPainter& painter, std::size_t count, int bands, const ShapeRowsOf& rowsOf,
                 const BandDrawMaker& makeDraw);

}  // namespace moLib
