#include "molib/render/LabelLayout.h"

#include "molib/render/BandedDrawing.h"
#include "molib/render/TextPainter.h"

#include <QPainter>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <set>

namespace moLib {
namespace {

constexpr double cellSize = 64;
// A label with its halo costs as much as a thousand small polygons: a few dozen pay for bands.
constexpr std::size_t kLabelsForBands = 32;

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

// A text with a letter or a digit has a width in every font.
bool HasWidth(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// A label given its place: drawn with its batch's text symbol and mask.
struct PlacedLabel {
    std::size_t batch;
    QPointF anchor;
    const QString* text;
};

// The text painters of one drawing's batches, each with a font of this thread's own, made when
// first needed; a later drawing starts afresh.
const TextPainter& ThreadTextPainter(const std::vector<LabelBatch>& batches, std::size_t batch, unsigned drawing)
{
    thread_local unsigned madeFor = 0;
    thread_local std::vector<std::optional<TextPainter>> painters;
    if (madeFor != drawing) {
        painters.clear();
        madeFor = drawing;
    }
    painters.resize(batches.size());
    if (!painters[batch])
        painters[batch].emplace(batches[batch].text->WithOwnFont());
    return *painters[batch];
}

// The labels drawn in placing order, in bands on the drawing threads when there are enough.
void DrawPlaced(QPainter& painter, const std::vector<LabelBatch>& batches, const std::vector<PlacedLabel>& placed)
{
    const int bands = BandsFor(painter, placed.size(), kLabelsForBands);
    if (bands == 1) {
        for (const PlacedLabel& label : placed)
            batches[label.batch].text->Draw(painter, label.anchor, *label.text, batches[label.batch].mask);
        return;
    }
    static std::atomic<unsigned> drawings{0};
    const unsigned drawing = ++drawings;
    const auto rowsOf = [&](std::size_t i) {
        const LabelBatch& batch = batches[placed[i].batch];
        const QRectF box = batch.text->PaintedBounds(placed[i].anchor, *placed[i].text, batch.mask.has_value());
        return ShapeRows{box.top(), box.bottom()};
    };
    DrawInBands(painter, placed.size(), bands, rowsOf, [&](QPainter& band, std::size_t i, double rowOffset) {
        const PlacedLabel& label = placed[i];
        ThreadTextPainter(batches, label.batch, drawing)
            .Draw(band, label.anchor - QPointF(0, rowOffset), *label.text, batches[label.batch].mask);
    });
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

bool LabelLayout::IsCovered(const QPointF& point) const
{
    if (!IsSound(QRectF(point, point)))
        return false;
    bool covered = false;
    ForCells(QRectF(point, point), [&](long long key) {
        const auto it = m_grid.find(key);
        if (it == m_grid.end())
            return;
        covered = std::any_of(it->second.begin(), it->second.end(), [&](std::size_t placed) {
            const QRectF& box = m_placed[placed];
            return box.left() < point.x() && point.x() < box.right() && box.top() < point.y() &&
                   point.y() < box.bottom();
        });
    });
    return covered;
}

void LabelLayout::Occupy(const QRectF& box)
{
    m_placed.push_back(box);
    ForCells(box, [&](long long key) { m_grid[key].push_back(m_placed.size() - 1); });
}

void LabelLayout::Draw(QPainter& painter)
{
    std::vector<PlacedLabel> placed;
    for (std::size_t index = m_batches.size(); index-- > 0;) {
        const LabelBatch& batch = m_batches[index];
        std::set<QString> placedTexts;
        std::vector<double> shifts;  // in label heights, downwards
        if (batch.placeOn || (!batch.placeAbove && !batch.placeBelow))
            shifts.push_back(0);
        if (batch.placeAbove)
            shifts.push_back(-1);
        if (batch.placeBelow)
            shifts.push_back(1);
        // A box around its anchor finds a label placed over that anchor in the way, wherever
        // the box's edges are: the text is not measured.
        const bool aroundAnchor = shifts == std::vector<double>{0} && batch.text->CentredOnAnchor();
        for (const auto& [anchor, text] : batch.labels) {
            if (text.isEmpty() || (!batch.allowDuplicates && placedTexts.contains(text)))
                continue;
            if (aroundAnchor && HasWidth(text) && IsCovered(anchor))
                continue;
            const QRectF onAnchor = batch.text->Bounds(anchor, text);
            if (!IsSound(onAnchor))
                continue;
            for (const double shift : shifts) {
                const QPointF offset(0, shift * onAnchor.height());
                if (!IsFree(onAnchor.translated(offset)))
                    continue;
                Occupy(onAnchor.translated(offset));
                placed.push_back({index, anchor + offset, &text});
                placedTexts.insert(text);
                break;
            }
        }
    }
    DrawPlaced(painter, m_batches, placed);
    m_batches.clear();
}

}  // namespace moLib
