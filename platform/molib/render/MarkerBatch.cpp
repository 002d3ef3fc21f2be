#include "molib/render/MarkerBatch.h"

#include "molib/render/MarkerStamp.h"

#include <cstdint>

namespace moLib {
namespace {

// 64 x 32 pixels of 4 bytes: 8 KB, well inside the first-level cache.
constexpr int kTileWidth = 64;
constexpr int kTileHeight = 32;

} // namespace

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
    m_buffers.entries.clear();
}

MarkerBatch::~MarkerBatch()
{
    m_buffers.inUse = false;
}

void MarkerBatch::Finish()
{
    const PixelBox whole{0, 0, m_surface.width, m_surface.height};
    const int columns = (m_surface.width + kTileWidth - 1) / kTileWidth;
    const int rows = (m_surface.height + kTileHeight - 1) / kTileHeight;
    // The tiles an entry's visible pixels touch (every entry touches the surface).
    const auto tilesOf = [&](const Entry& entry) {
        const PixelBox box = entry.stamp->Visible().Shifted(entry.x, entry.y).Cut(whole);
        return PixelBox{box.left / kTileWidth, box.top / kTileHeight, (box.right - 1) / kTileWidth + 1,
                        (box.bottom - 1) / kTileHeight + 1};
    };
    // A counting sort of the entries by tile, stable.
    const std::vector<Entry>& entries = m_buffers.entries;
    std::vector<std::uint32_t>& start = m_buffers.start;
    start.assign(static_cast<std::size_t>(columns) * rows + 1, 0);
    for (const Entry& entry : entries) {
        const PixelBox tiles = tilesOf(entry);
        for (int ty = tiles.top; ty < tiles.bottom; ++ty)
            for (int tx = tiles.left; tx < tiles.right; ++tx)
                ++start[static_cast<std::size_t>(ty) * columns + tx + 1];
    }
    for (std::size_t i = 1; i < start.size(); ++i)
        start[i] += start[i - 1];
    std::vector<std::uint32_t>& next = m_buffers.next;
    next.assign(start.begin(), start.end() - 1);
    // Copies, not indexes: the tiles then read their entries in sequence.
    std::vector<Entry>& sorted = m_buffers.sorted;
    sorted.resize(start.back());
    for (const Entry& entry : entries) {
        const PixelBox tiles = tilesOf(entry);
        for (int ty = tiles.top; ty < tiles.bottom; ++ty)
            for (int tx = tiles.left; tx < tiles.right; ++tx)
                sorted[next[static_cast<std::size_t>(ty) * columns + tx]++] = entry;
    }
    for (int ty = 0; ty < rows; ++ty) {
        for (int tx = 0; tx < columns; ++tx) {
            const PixelBox clip = PixelBox{tx * kTileWidth, ty * kTileHeight, (tx + 1) * kTileWidth,
                                           (ty + 1) * kTileHeight}.Cut(whole);
            const std::size_t tile = static_cast<std::size_t>(ty) * columns + tx;
            for (std::uint32_t k = start[tile]; k < start[tile + 1]; ++k) {
                const Entry& entry = sorted[k];
                entry.stamp->Blend(m_surface, entry.x, entry.y, clip);
            }
        }
    }
    m_buffers.entries.clear();
}

} // namespace moLib
