#pragma once
// Markers of one layer written straight into a raster surface, tile by tile.

#include "molib/render/MarkerStamp.h"
#include "molib/render/RasterSurface.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace moLib {

// Markers scattered over a large image would each miss the cache on every row they touch; the
// batch collects them and then blends one cache-sized tile of the image at a time. A marker
// that spans tiles is blended in each, cut to it. Within a tile the markers keep the order they
// were added in, so every pixel ends up as if they had been drawn one after the other.
class MarkerBatch {
public:
    explicit MarkerBatch(const RasterSurface& surface);
    ~MarkerBatch();
    MarkerBatch(const MarkerBatch&) = delete;
    MarkerBatch& operator=(const MarkerBatch&) = delete;

    // The marker centred on the painter's pixel (centreX, centreY); stamp must live until
    // Finish. Inline: it runs once per point.
    void Add(const MarkerStamp& stamp, double centreX, double centreY)
    {
        if (const auto corner = stamp.Corner(m_surface, centreX, centreY))
            m_buffers.entries.push_back({&stamp, corner->first, corner->second});
    }
    // Blends every marker added, and empties the batch.
    void Finish();

private:
    struct Entry {
        const MarkerStamp* stamp;
        int x;
        int y;
    };
    struct Buffers {
        std::vector<Entry> entries;
        std::vector<Entry> sorted;
        std::vector<std::uint32_t> start;
        std::vector<std::uint32_t> next;
        bool inUse = false;
    };
    // The drawing thread's buffers, kept from frame to frame so that a redraw of a large layer
    // touches no fresh memory; a batch made while another one holds them gets its own.
    [[nodiscard]] static Buffers& ThreadBuffers();

    RasterSurface m_surface;
    std::unique_ptr<Buffers> m_own;
    Buffers& m_buffers;
};

} // namespace moLib
