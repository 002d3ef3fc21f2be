#pragma once
// Lines between map points, each with a label at its middle, gathered once and drawn on every
// paint (CMap1::DrawLabelledLines): the ends stay in map units, each distinct text is kept once.
// The picture of their last drawing onto a window is kept with them until they change
// (LabelledLinesPainter), so that paints that draw them alike draw them once.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace moLib {

class LabelledLines {
public:
    // The label index of a line without a label.
    static constexpr std::uint32_t kNoLabel = UINT32_MAX;

    struct Line {
        double x1, y1, x2, y2;
        std::uint32_t label;
    };

    void Clear();
    void Reserve(std::size_t count) { m_lines.reserve(count); }
    // A line from (x1, y1) to (x2, y2), in the order drawn; an empty label (UTF-8) is none.
    void Add(double x1, double y1, double x2, double y2, std::string_view label);
    // The lines of other after these, as if added here one by one (gathered apart, on threads).
    void Append(const LabelledLines& other);

    [[nodiscard]] const std::vector<Line>& Lines() const noexcept { return m_lines; }
    // The distinct texts, by label index.
    [[nodiscard]] const std::vector<std::string>& Labels() const noexcept { return m_labels; }

    // What the painter drew these lines as last; none once they change.
    struct Drawing;
    [[nodiscard]] const std::shared_ptr<const Drawing>& LastDrawing() const noexcept { return m_drawing; }
    void KeepDrawing(std::shared_ptr<const Drawing> drawing) const { m_drawing = std::move(drawing); }

private:
    std::vector<Line> m_lines;
    std::vector<std::string> m_labels;
    std::unordered_map<std::string, std::uint32_t> m_labelIndex;
    mutable std::shared_ptr<const Drawing> m_drawing;
};

}  // namespace moLib
