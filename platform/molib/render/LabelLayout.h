#pragma once
// The labels of one frame: queued by the label placers while layers draw, placed and drawn
// after all layers, with one collision index for the frame.

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class QPainter;

namespace moLib {

class TextPainter;

struct LabelBatch {
    std::shared_ptr<const TextPainter> text;
    // Halo colour around the letters; none draws plain text.
    std::optional<QColor> mask;
    // FALSE: a text this batch has placed once is not placed again.
    bool allowDuplicates = true;
    // Candidate positions, tried in this order: on the anchor, above it, below it.
    bool placeOn = true;
    bool placeAbove = false;
    bool placeBelow = false;
    std::vector<std::pair<QPointF, QString>> labels;
};

class LabelLayout {
public:
    void Add(LabelBatch batch) { m_batches.push_back(std::move(batch)); }
    // Whether any label placer queued a batch this frame (even one without labels).
    [[nodiscard]] bool HasBatches() const noexcept { return !m_batches.empty(); }

    // Later batches (upper layers) are placed first; a label is drawn at its first candidate
    // position whose box overlaps no label placed before it, and left out when there is none.
    void Draw(QPainter& painter);

private:
    [[nodiscard]] bool IsFree(const QRectF& box) const;
    // Whether the point lies inside a placed box, off its edges.
    [[nodiscard]] bool IsCovered(const QPointF& point) const;
    void Occupy(const QRectF& box);

    std::vector<LabelBatch> m_batches;
    // Placed boxes, and the uniform grid over them: cell key -> indexes of boxes touching it.
    std::vector<QRectF> m_placed;
    std::unordered_map<long long, std::vector<std::size_t>> m_grid;
};

}  // namespace moLib
