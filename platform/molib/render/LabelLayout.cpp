#include "molib/render/LabelLayout.h"

#include "molib/render/TextPainter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <set>

namespace moLib {
namespace {

constexpr double cellSize = 64;

// Calls visit(key) for every grid cell the box touches.
template <typename Visit>
void ForCells(const QRectF& box, Visit visit)
{
    const long long left = static_cast<long long>(std::floor(box.left() / cellSize));
    const long long right = static_cast<long long>(std::floor(box.right() / cellSize));
    const long long top = static_cast<long long>(std::floor(box.top() / cellSize));
    const long long bottom = static_cast<long long>(std::floor(box.bottom() / cellSize));
    for (long long row = top; row <= bottom; ++row) {
        for (long long column = left; column <= right; ++column)
            visit((row << 32) ^ (column & 0xFFFFFFFF));
    }
}

bool IsSound(const QRectF& box)
{
    // Far off the surface or not finite: no label.
    constexpr double limit = 1e6;
    return std::isfinite(box.left()) && std::isfinite(box.top()) && std::isfinite(box.width()) &&
           std::isfinite(box.height()) && std::abs(box.left()) < limit && std::abs(box.top()) < limit;
}

}  // namespace

bool LabelLayout::IsFree(const QRectF& box) const
{
    bool free = true;
    ForCells(box, [&](long long key) {
        // Once a label is found in the way the remaining cells need no look-up.
        if (!free)
            return;
        const auto it = m_grid.find(key);
        if (it == m_grid.end())
            return;
        free = std::none_of(it->second.begin(), it->second.end(),
                            [&](std::size_t placed) { return m_placed[placed].intersects(box); });
    });
    return free;
}

void LabelLayout::Occupy(const QRectF& box)
{
    m_placed.push_back(box);
    ForCells(box, [&](long long key) { m_grid[key].push_back(m_placed.size() - 1); });
}

void LabelLayout::Draw(QPainter& painter)
{
    for (auto batch = m_batches.rbegin(); batch != m_batches.rend(); ++batch) {
        std::set<QString> placedTexts;
        std::vector<double> shifts;  // in label heights, downwards
        if (batch->placeOn || (!batch->placeAbove && !batch->placeBelow))
            shifts.push_back(0);
        if (batch->placeAbove)
            shifts.push_back(-1);
        if (batch->placeBelow)
            shifts.push_back(1);
        for (const auto& [anchor, text] : batch->labels) {
            if (text.isEmpty() || (!batch->allowDuplicates && placedTexts.contains(text)))
                continue;
            const QRectF onAnchor = batch->text->Bounds(anchor, text);
            if (!IsSound(onAnchor))
                continue;
            for (const double shift : shifts) {
                const QPointF offset(0, shift * onAnchor.height());
                if (!IsFree(onAnchor.translated(offset)))
                    continue;
                Occupy(onAnchor.translated(offset));
                batch->text->Draw(painter, anchor + offset, text, batch->mask);
                placedTexts.insert(text);
                break;
            }
        }
    }
    m_batches.clear();
}

}  // namespace moLib
