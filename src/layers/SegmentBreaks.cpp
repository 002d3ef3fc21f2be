/*
 * Turns an ordered map of classes into renderer breaks, growing the break count one at a time and
 * styling each new symbol through the caller's function. Classes 0 to 10 and 10 to 20 give breaks
 * 0, 10 and 20.001, symbols 1 and 2, and the answer 3.
 */
#include "layers/SegmentBreaks.h"

namespace {

// How far above the last upper bound the last break lies.
constexpr double kLastBreakMargin = 0.001;

}  // namespace

long SetSegmentBreaks(moLib::CMoClassBreaksRenderer& renderer, const std::map<int, CSegment*>& classes,
                      const std::function<void(moLib::CMoSymbol symbol, const CSegment& segment)>& classSymbol)
{
    if (classes.empty()) {
        renderer.SetBreakCount(0);
        return 0;
    }
    renderer.SetBreakCount(1);
    renderer.SetBreak(0, classes.begin()->second->m_dLower);
    long breaks = 1;
    double previous = -255.0;
    std::size_t place = 0;
    for (const auto& [index, segment] : classes) {
        const bool last = ++place == classes.size();
        if (segment->m_dUpper == previous)
            continue;
        // The count grows first, so that the break and symbol at this index exist.
        renderer.SetBreakCount(breaks + 1);
        renderer.SetBreak(breaks, last ? segment->m_dUpper + kLastBreakMargin : segment->m_dUpper);
        previous = segment->m_dUpper;
        classSymbol(renderer.GetSymbol(breaks), *segment);
        ++breaks;
    }
    return breaks;
}
