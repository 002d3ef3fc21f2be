/*
 * Files markers as small entries under the bands of rows they touch, then blends the image band by
 * band. Buffers borrowed from the thread are reset on construction and released on destruction.
 * Stamps are registered, markers are added to lanes, and finishing blends the lanes from the first
 * to the current one, which keeps the drawing order even when bands run on several threads. Stamps
 * are held by address throughout.
 */
#include "molib/render/MarkerBatch.h"

#include "molib/core/DrawingThreads.h"
#include "molib/render/MarkerStamp.h"

#include <algorithm>

namespace moLib {

MarkerBatch::Buffers& MarkerBatch::ThreadBuffers()
{
    thread_local Buffers buffers;
    return buffers;
}

// The band count rounds up: a height of 50 gives (50 + 15) / 16 = 4, the last band holding rows 48
// and 49. m_own must be settled before m_buffers can refer to it.
MarkerBatch::MarkerBatch(const RasterSurface& surface)
    : m_surface(surface), m_bandCount(static_cast<std::size_t>((surface.height + kBandHeight - 1) / kBandHeight)),
      m_own(ThreadBuffers().inUse ? std::make_unique<Buffers>() : nullptr), m_buffers(m_own ? *m_own : ThreadBuffers())
{
    m_buffers.inUse = true;
    // A batch left unfinished leaves its markers behind.
    m_buffers.stamps.clear();
    m_buffers.entriesHoldAll = true;
    m_buffers.lanes.resize(std::max<std::size_t>(m_buffers.lanes.size(), 1));
    for (Lane& lane : m_buffers.lanes) {
        for (std::vector<Entry>& band : lane)
            band.clear();
        lane.resize(m_bandCount);
    }
}

MarkerBatch::~MarkerBatch()
{
    m_buffers.inUse = false;
}

std::int32_t MarkerBatch::Register(const MarkerStamp& stamp)
{
    m_buffers.stamps.push_back(&stamp);
    const auto number = static_cast<std::int32_t>(m_buffers.stamps.size() - 1);
    m_buffers.entriesHoldAll = m_buffers.entriesHoldAll && EntryHolds(number);
    return number;
}

bool MarkerBatch::EntryHolds(std::int32_t stamp) const
{
    // In a lower band an entry's row can be negative, by less than the stamp's visible bottom, so
    // limiting that bottom keeps the row in 16 bits.
    return stamp <= UINT16_MAX && m_buffers.stamps[static_cast<std::size_t>(stamp)]->Visible().bottom <= INT16_MAX;
}

void MarkerBatch::Finish()
{
    Flush();
    m_buffers.stamps.clear();
    m_buffers.entriesHoldAll = true;
}

void MarkerBatch::OpenLanes(std::size_t count)
{
    if (m_buffers.lanes.size() < m_lane + count)
        m_buffers.lanes.resize(m_lane + count, Lane(m_bandCount));
}

void MarkerBatch::BlendNow(std::int32_t stamp, double centreX, double centreY)
{
    const MarkerStamp& marker = *m_buffers.stamps[static_cast<std::size_t>(stamp)];
    const auto corner = marker.Corner(m_surface, centreX, centreY);
    if (!corner)
        return;
    // Earlier markers must be in the pixels first, or they would end up on top of this one.
    Flush();
    marker.Blend(m_surface, corner->first, corner->second, {0, 0, m_surface.width, m_surface.height});
}

void MarkerBatch::Flush()
{
    std::size_t entries = 0;
    for (std::size_t lane = 0; lane <= m_lane; ++lane) {
        for (const std::vector<Entry>& band : m_buffers.lanes[lane])
            entries += band.size();
    }
    // Many markers: the bands are handed out one at a time, as markers crowd some of them more
    // than others.
    if (DrawingPartsFor(entries) > 1)
        RunDrawingParts(static_cast<int>(m_bandCount), [&](int band) { BlendBand(static_cast<std::size_t>(band)); });
    else {
        for (std::size_t band = 0; band < m_bandCount; ++band)
            BlendBand(band);
    }
    // Reset last, as BlendBand reads m_lane to know which lanes to take.
    m_lane = 0;
}

void MarkerBatch::BlendBand(std::size_t band)
{
    const int top = static_cast<int>(band) * kBandHeight;
    const PixelBox clip{0, top, m_surface.width, std::min(top + kBandHeight, m_surface.height)};
    for (std::size_t lane = 0; lane <= m_lane; ++lane) {
        std::vector<Entry>& entries = m_buffers.lanes[lane][band];
        for (const Entry& entry : entries) {
            const MarkerStamp& stamp = *m_buffers.stamps[entry.stamp];
            const int y = top + entry.y;
            // Most markers lie away from the image's sides; only the band cuts their rows.
            const PixelBox padded = stamp.Padded().Shifted(entry.x, y);
            // With the band's top at 16 and a padded box from row 10 to 26, the stamp's rows 6 up
            // to 16 are blended.
            if (padded.left >= 0 && padded.right <= m_surface.width)
                stamp.BlendRows(m_surface, entry.x, y, std::max(clip.top - padded.top, 0),
                                std::min(clip.bottom, padded.bottom) - padded.top);
            else
                stamp.Blend(m_surface, entry.x, y, clip);
        }
        entries.clear();
    }
}

}  // namespace moLib
