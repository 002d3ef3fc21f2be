#pragma once
// The kinds of neighbour advice, recognised by the literal the advice text contains (in this
// order), with the line each is drawn with: blue solid keep, red dotted delete, green dotted
// create, purple solid added by hand.

#include "afx/core/CString.h"
#include "afx/core/Types.h"

#include <optional>

namespace checks {

inline constexpr const char* kKeepAdvice = "保持邻区关系";
inline constexpr const char* kDeleteAdvice = "删除邻区关系";
inline constexpr const char* kCreateAdvice = "建立邻区关系";
inline constexpr const char* kManualAdvice = "手工添加邻区关系";

struct AdviceLine {
    COLORREF colour;
    short style;  // 0 solid, 2 dotted
};

// The line of the first kind the text names; none for a text that names no kind.
[[nodiscard]] std::optional<AdviceLine> AdviceLineOf(const CString& advice);

}  // namespace checks
