/*
 * Stores each line with an index into m_labels, while m_labelIndex finds the index of a text
 * already held; every change to the lines first drops the kept drawing.
 */
#include "molib/render/LabelledLines.h"

#include <cstddef>

namespace moLib {

void LabelledLines::Clear()
{
    m_drawing.reset();
    m_lines.clear();
    m_labels.clear();
    m_labelIndex.clear();
}

void LabelledLines::Add(double x1, double y1, double x2, double y2, std::string_view label)
{
    m_drawing.reset();
    std::uint32_t index = kNoLabel;
    if (!label.empty()) {
        // The size is the index a new text would get; a known text keeps its own, so "A", "B", "A"
        // give 0, 1, 0.
        const auto [found, added] =
            m_labelIndex.try_emplace(std::string(label), static_cast<std::uint32_t>(m_labels.size()));
        if (added)
            m_labels.emplace_back(label);
        index = found->second;
    }
    m_lines.push_back({x1, y1, x2, y2, index});
}

void LabelledLines::Append(const LabelledLines& other)
{
    m_drawing.reset();
    // Maps other's label indexes to the ones here: {A, B} appending {B, C} gives {1, 2}.
    std::vector<std::uint32_t> labels;
    labels.reserve(other.m_labels.size());
    for (const std::string& label : other.m_labels) {
        const auto [found, added] = m_labelIndex.try_emplace(label, static_cast<std::uint32_t>(m_labels.size()));
        if (added)
            m_labels.push_back(label);
        labels.push_back(found->second);
    }
    const std::size_t first = m_lines.size();
    m_lines.insert(m_lines.end(), other.m_lines.begin(), other.m_lines.end());
    for (auto line = m_lines.begin() + static_cast<std::ptrdiff_t>(first); line != m_lines.end(); ++line) {
        // kNoLabel would index far past the end of the map.
        if (line->label != kNoLabel)
            line->label = labels[line->label];
    }
}

}  // namespace moLib
