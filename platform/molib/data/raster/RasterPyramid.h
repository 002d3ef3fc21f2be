#pragma once
// A raster's pixels at full size and at halved sizes, so that a strongly reduced image is drawn
// from averaged pixels instead of a sparse sample. The halved levels are made when a drawing
// first needs them: opening a raster costs no more than its decoding and conversion, and a raster
// only ever seen at full size never makes them.

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

namespace moLib {

// Memory already in place that the reduced levels may use instead of new memory (a decoder's
// buffer once its rows are converted): making a level there costs no page faults, and giving it
// back costs nothing while the raster is open. owner keeps it alive for as long as a level uses it.
struct LevelMemory {
    std::uint8_t* bytes = nullptr;
    std::size_t size = 0;
    std::shared_ptr<void> owner;
};

class RasterPyramid {
public:
    // image must not be null; it is kept in a format the painter draws fast. The reduced levels
    // go into spare as far as it reaches, then into memory of their own; spare is held until the
    // last level is made.
    explicit RasterPyramid(const QImage& image, LevelMemory spare = {});

    [[nodiscard]] int Width() const noexcept { return m_full.width(); }
    [[nodiscard]] int Height() const noexcept { return m_full.height(); }

    struct Level {
        const QImage& image;
        // Level pixels per full-size pixel: 1, 1/2, 1/4, ... Pixel (x, y) of a level covers the
        // full-size pixels from x / shrink to (x + 1) / shrink; a level's last column and row reach
        // past the image when a side halved was odd.
        double shrink;
    };
    // scale: the drawn size over the full size. The full image for a scale of 1/2 and more, else
    // the halved level that is drawn at a scale from 1/2 to 1; levels stop at one pixel wide or
    // high, and a scale that is not positive gets the smallest. Makes the levels down to the one
    // answered when they are not made yet; the level stays valid as long as the pyramid.
    [[nodiscard]] Level LevelFor(double scale) const;

private:
    // Whether reduced level index (at most one beyond those made) is there, made now when it can be.
    bool MakeReduced(std::size_t index) const;

    const QImage m_full;
    mutable std::mutex m_lock;
    // Each half the size of the one before (the first of the full image), rounded up; a deque, so
    // that levels handed out stay where they are while later ones are added.
    mutable std::deque<QImage> m_reduced;
    mutable LevelMemory m_spare;
    mutable bool m_allMade = false;  // no smaller level can be made
};

}  // namespace moLib
