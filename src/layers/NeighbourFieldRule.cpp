/*
 * Collects the marks once in the constructor, with a table of their first bytes, so that Covers
 * can skip most positions of a name cheaply.
 */
#include "layers/NeighbourFieldRule.h"

#include "network/NetworkFields.h"

namespace {

constexpr std::string_view kScannerMark = "Scan";

}  // namespace

NeighbourFieldRule::NeighbourFieldRule(std::initializer_list<std::string_view> moreMarks)
{
    for (const NetworkFields& fields : GetAllNetworkFields()) {
        if (fields.neighbourChannel)
            m_marks.insert(m_marks.end(), {fields.neighbourChannel, fields.neighbourCode});
    }
    m_marks.insert(m_marks.end(), moreMarks.begin(), moreMarks.end());
    for (const std::string& mark : m_marks) {
        // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
        if (!mark.empty())
            m_starts[static_cast<unsigned char>(mark.front())] = true;
    }
}

bool NeighbourFieldRule::Covers(const CString& name) const
{
    const std::string_view text = name.str();
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (!m_starts[static_cast<unsigned char>(text[at])])
            continue;
        for (const std::string& mark : m_marks) {
            // The first mark found settles the answer; "Scan" is then sought in the whole name,
            // before the mark as well as after it.
            if (text.substr(at).starts_with(mark))
                return text.find(kScannerMark) == std::string_view::npos;
        }
    }
    return false;
}
