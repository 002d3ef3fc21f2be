#pragma once
// Markers of one layer written straight into a raster surface, tile by tile.

#include "molib/render/RasterSurface.h"

#include <vector>

namespace moLib {

class MarkerStamp;

// Markers scattered over a large image would each miss the cache on every row they touch; the
// batch collects them and then blends one cache-sized tile of the image at a time. A marker
// that spans tiles is blended in each, cut to it. Within a tile the markers keep the order they
// were added in, so every pixel ends up as if they had been drawn one after the other.
class MarkerBatch {
public:
    explicit MarkerBatch(const RasterSurface& surface) : m_surface(surface) {}

    // The marker centred on the painter's pixel (centreX, centreY); stamp must live until
    // Finish.
    void Add(const MarkerStamp& stamp, double centreX, double centreY);
    // Blends every marker added, and empties the batch.
    void Finish();

private:
    struct Entry {
        const MarkerStamp* stamp;
        int x;
        int y;
    };

    RasterSurface m_surface;
    std::vector<Entry> m_entries;
};

} // namespace moLib
