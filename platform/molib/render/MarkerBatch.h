#pragma once
// Markers of one layer written straight into a raster surface, band by band.

#include "molib/render/MarkerStamp.h"
#include "molib/render/RasterSurface.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace moLib {

// Markers scattered over a large image would each miss the cache on every row they touch; the
// batch files each marker under the bands of rows it touches as it is added, and then blends one
// cache-sized band of the image at a time. A marker that spans bands is blended in each, cut to
// it. Within a band the markers keep the order they were added in, so every pixel ends up as if
// they had been drawn one after the other.
class MarkerBatch {
public:
    explicit MarkerBatch(const RasterSurface& surface);
    ~MarkerBatch();
    MarkerBatch(const MarkerBatch&) = delete;
    MarkerBatch& operator=(const MarkerBatch&) = delete;

    // The number that Add takes for stamp, which must live until Finish.
    [[nodiscard]] std::int32_t Register(const MarkerStamp& stamp);
    // The marker of a registered stamp centred on the painter's pixel (centreX, centreY).
    // Always inline: it runs once per point.
    [[gnu::always_inline]] void Add(std::int32_t stamp, double centreX, double centreY)
    {
        const MarkerStamp& marker = *m_buffers.stamps[static_cast<std::size_t>(stamp)];
        const auto corner = marker.Corner(m_surface, centreX, centreY);
        if (!corner)
            return;
        const auto [x, y] = *corner;
        const PixelBox& visible = marker.Visible();
        // Entries keep the number and the row within the band in 16 bits.
        if (stamp > UINT16_MAX || visible.bottom > INT16_MAX) [[unlikely]]
            return BlendNow(marker, x, y);
        const int top = std::max(y + visible.top, 0);
        const int bottom = std::min(y + visible.bottom, m_surface.height) - 1;
        for (int band = top / kBandHeight; band <= bottom / kBandHeight; ++band)
            m_buffers.bands[static_cast<std::size_t>(band)].push_back(
                {x, static_cast<std::int16_t>(y - band * kBandHeight), static_cast<std::uint16_t>(stamp)});
    }
    // Blends every marker added, and empties the batch.
    void Finish();

private:
    // Rows of a band: 32 rows of a 1920-pixel image are 240 KB, inside the second-level cache.
    static constexpr int kBandHeight = 32;

    // 8 bytes: the batch of a large layer writes and reads them all once per frame.
    struct Entry {
        std::int32_t x;
        // The corner's row from the band's top.
        std::int16_t y;
        std::uint16_t stamp;
    };
    struct Buffers {
        std::vector<const MarkerStamp*> stamps;
        std::vector<std::vector<Entry>> bands;
        bool inUse = false;
    };
    // The drawing thread's buffers, kept from frame to frame so that a redraw of a large layer
    // touches no fresh memory; a batch made while another one holds them gets its own.
    [[nodiscard]] static Buffers& ThreadBuffers();
    // Blends the markers added so far.
    void Flush();
    // A marker that no entry can hold, blended after the ones before it.
    void BlendNow(const MarkerStamp& marker, int x, int y);

    RasterSurface m_surface;
    std::unique_ptr<Buffers> m_own;
    Buffers& m_buffers;
};

} // namespace moLib
