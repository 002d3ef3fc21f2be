#pragma once
// The lines of many points held flat, for layers that make every point's lines at once: each part
// holds keys in ascending order, each with its run of lines (no heap object per point); parts made
// apart (on threads) are joined in order without copying their lines.

#include "layers/CellLineRecord.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

class LinesByKey {
public:
    class Part {
    public:
        // The lines of key, moved in; key is above every key held. An empty run is held as well.
        void Add(int key, std::vector<CellLineRecord>& lines);
        // No room is held beyond the lines.
        void Seal();

    private:
        friend class LinesByKey;
        std::vector<int> m_keys;
        std::vector<std::size_t> m_ends;  // the end of each key's run in m_lines
        std::vector<CellLineRecord> m_lines;
    };

    void Clear() { m_parts.clear(); }
    [[nodiscard]] bool IsEmpty() const noexcept { return m_parts.empty(); }
    // The parts after those held, in order, moved in: their keys above the ones held and each
    // part's above the part's before it.
    void Join(std::vector<Part>& parts);
    // The run of key; none when key is not held.
    [[nodiscard]] std::optional<std::span<const CellLineRecord>> Of(int key) const;

private:
    std::vector<Part> m_parts;  // none empty
};
