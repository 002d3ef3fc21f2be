#include "molib/render/MarkerBatch.h"

#include "molib/render/MarkerStamp.h"

#include <algorithm>

namespace moLib {

MarkerBatch::Buffers& MarkerBatch::ThreadBuffers()
{
    thread_local Buffers buffers;
    return buffers;
}

MarkerBatch::MarkerBatch(const RasterSurface& surface)
    : m_surface(surface), m_own(ThreadBuffers().inUse ? std::make_unique<Buffers>() : nullptr),
      m_buffers(m_own ? *m_own : ThreadBuffers())
{
    m_buffers.inUse = true;
    // A batch left unfinished leaves its markers behind.
    m_buffers.stamps.clear();
    for (std::vector<Entry>& band : m_buffers.bands)
        band.clear();
    m_buffers.bands.resize(static_cast<std::size_t>((m_surface.height + kBandHeight - 1) / kBandHeight));
}

MarkerBatch::~MarkerBatch()
{
    m_buffers.inUse = false;
}

std::int32_t MarkerBatch::Register(const MarkerStamp& stamp)
{
    m_buffers.stamps.push_back(&stamp);
    return static_cast<std::int32_t>(m_buffers.stamps.size() - 1);
}

void MarkerBatch::Finish()
{
    Flush();
    m_buffers.stamps.clear();
}

void MarkerBatch::BlendNow(const MarkerStamp& marker, int x, int y)
{
    Flush();
    marker.Blend(m_surface, x, y, {0, 0, m_surface.width, m_surface.height});
}

void MarkerBatch::Flush()
{
    for (std::size_t band = 0; band < m_buffers.bands.size(); ++band) {
        const int top = static_cast<int>(band) * kBandHeight;
        const PixelBox clip{0, top, m_surface.width, std::min(top + kBandHeight, m_surface.height)};
        for (const Entry& entry : m_buffers.bands[band]) {
            const MarkerStamp& stamp = *m_buffers.stamps[entry.stamp];
            const int y = top + entry.y;
            // Most markers lie away from the image's sides; only the band cuts their rows.
            const PixelBox padded = stamp.Padded().Shifted(entry.x, y);
            if (padded.left >= 0 && padded.right <= m_surface.width)
                stamp.BlendRows(m_surface, entry.x, y, std::max(clip.top - padded.top, 0),
                                std::min(clip.bottom, padded.bottom) - padded.top);
            else
                stamp.Blend(m_surface, entry.x, y, clip);
        }
        m_buffers.bands[band].clear();
    }
}

} // namespace moLib
