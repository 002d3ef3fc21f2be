#pragma once
// Markers of one layer written straight into a raster surface, band by band.

#include "molib/core/DrawingThreads.h"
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
// they had been drawn one after the other. Many markers are filed, and the bands blended, on
// several threads: each thread files a stretch of the markers in a lane of its own, and a band
// takes its lanes in order.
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
        if (!m_buffers.entriesHoldAll && !EntryHolds(stamp)) [[unlikely]]
            return BlendNow(stamp, centreX, centreY);
        File(m_buffers.lanes[m_lane], stamp, centreX, centreY);
    }

    // One marker to add: a registered stamp's number (none when negative) and the painter's
    // pixel it is centred on.
    struct Placement {
        std::int32_t stamp;
        double centreX;
        double centreY;
    };
    // Adds the markers placementOf(0) to placementOf(count - 1) in that order, filing stretches
    // of them on several threads when they are many; placementOf is then called from those
    // threads at once and must only read.
    template <typename PlacementOf>
    void AddEach(std::size_t count, const PlacementOf& placementOf);

    // Blends every marker added, and empties the batch.
    void Finish();

private:
    // Rows of a band: 16 rows of a 1920-pixel image are 120 KB, inside the second-level cache,
    // and a frame has enough bands to keep every thread busy until it is drawn.
    static constexpr int kBandHeight = 16;

    // 8 bytes: the batch of a large layer writes and reads them all once per frame.
    struct Entry {
        std::int32_t x;
        // The corner's row from the band's top.
        std::int16_t y;
        std::uint16_t stamp;
    };
    // A lane's entries, per band.
    using Lane = std::vector<std::vector<Entry>>;
    struct Buffers {
        std::vector<const MarkerStamp*> stamps;
        // Whether an entry can hold every stamp registered: numbers and rows fit in 16 bits.
        bool entriesHoldAll = true;
        // Lanes are blended in order; every lane has a list per band of the surface.
        std::vector<Lane> lanes;
        bool inUse = false;
    };
    // The drawing thread's buffers, kept from frame to frame so that a redraw of a large layer
    // touches no fresh memory; a batch made while another one holds them gets its own.
    [[nodiscard]] static Buffers& ThreadBuffers();

    [[nodiscard]] bool EntryHolds(std::int32_t stamp) const;
    [[gnu::always_inline]] void File(Lane& lane, std::int32_t stamp, double centreX, double centreY)
    {
        const MarkerStamp& marker = *m_buffers.stamps[static_cast<std::size_t>(stamp)];
        const auto corner = marker.Corner(m_surface, centreX, centreY);
        if (!corner)
            return;
        const auto [x, y] = *corner;
        const PixelBox& visible = marker.Visible();
        const int top = std::max(y + visible.top, 0);
        const int bottom = std::min(y + visible.bottom, m_surface.height) - 1;
        for (int band = top / kBandHeight; band <= bottom / kBandHeight; ++band)
            lane[static_cast<std::size_t>(band)].push_back(
                {x, static_cast<std::int16_t>(y - band * kBandHeight), static_cast<std::uint16_t>(stamp)});
    }
    // Makes lanes [m_lane, m_lane + count) ready.
    void OpenLanes(std::size_t count);
    // Blends the markers added so far.
    void Flush();
    // Blends the entries of band, lane by lane, and empties them.
    void BlendBand(std::size_t band);
    // A marker that no entry can hold, blended after the ones before it.
    void BlendNow(std::int32_t stamp, double centreX, double centreY);

    RasterSurface m_surface;
    std::size_t m_bandCount;
    std::unique_ptr<Buffers> m_own;
    Buffers& m_buffers;
    // The lane that markers added now go to: the last one filled.
    std::size_t m_lane = 0;
};

template <typename PlacementOf>
void MarkerBatch::AddEach(std::size_t count, const PlacementOf& placementOf)
{
    const int parts = m_buffers.entriesHoldAll ? DrawingPartsFor(count) : 1;
    if (parts == 1) {
        for (std::size_t i = 0; i < count; ++i) {
            if (const Placement placement = placementOf(i); placement.stamp >= 0)
                Add(placement.stamp, placement.centreX, placement.centreY);
        }
        return;
    }
    // The first stretch continues the current lane; the others follow it.
    OpenLanes(static_cast<std::size_t>(parts));
    const std::size_t first = m_lane;
    ForDrawingRanges(count, parts, [&](std::size_t begin, std::size_t end, int part) {
        Lane& lane = m_buffers.lanes[first + static_cast<std::size_t>(part)];
        for (std::size_t i = begin; i < end; ++i) {
            if (const Placement placement = placementOf(i); placement.stamp >= 0)
                File(lane, placement.stamp, placement.centreX, placement.centreY);
        }
    });
    m_lane = first + static_cast<std::size_t>(parts) - 1;
}

}  // namespace moLib
