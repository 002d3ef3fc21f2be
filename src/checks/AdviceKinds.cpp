/*
 * Turns an advice text into the colour and style of its line by searching it for known literals in
 * table order.
 */
#include "checks/AdviceKinds.h"

namespace checks {

std::optional<AdviceLine> AdviceLineOf(const CString& advice)
{
    constexpr short kSolid = 0;
    constexpr short kDotted = 2;
    // Colours are COLORREF values, with blue in the high byte.
    static constexpr struct {
        const char* literal;
        AdviceLine line;
    } kKinds[] = {
        {kKeepAdvice, {0xFF0000, kSolid}},
        {kDeleteAdvice, {0x0000FF, kDotted}},
        {kCreateAdvice, {0x00FF00, kDotted}},
        {kManualAdvice, {0xD500D5, kSolid}},
    };
    for (const auto& kind : kKinds)
        if (advice.Find(kind.literal) >= 0)
            return kind.line;
    return std::nullopt;
}

}  // namespace checks
