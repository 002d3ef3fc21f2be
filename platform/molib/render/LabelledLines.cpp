#include "molib/render/LabelledLines.h"

namespace moLib {

void LabelledLines::Clear()
{
    m_lines.clear();
    m_labels.clear();
    m_labelIndex.clear();
}

void LabelledLines::Add(double x1, double y1, double x2, double y2, std::string_view label)
{
    std::uint32_t index = kNoLabel;
    if (!label.empty()) {
        const auto [found, added] =
            m_labelIndex.try_emplace(std::string(label), static_cast<std::uint32_t>(m_labels.size()));
        if (added)
            m_labels.emplace_back(label);
        index = found->second;
    }
    m_lines.push_back({x1, y1, x2, y2, index});
}

}  // namespace moLib
