#pragma once
// The system libraries whose headers the plug-in's code must not reach, known by where their
// headers live, and the judgement of an include trace against them.

#include "IncludeTrace.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace layering {

// "Qt", "shapelib", … for a header of a forbidden library; nothing for any other header.
std::optional<std::string_view> ForbiddenLibraryOf(std::string_view headerPath);

struct ForbiddenReach {
    std::string_view library;
    std::vector<std::string> chain;  // from the header the source includes to the forbidden one
};

// Each place where the trace enters a forbidden library (what that header includes in turn is
// not listed again).
std::vector<ForbiddenReach> ForbiddenReaches(const IncludeTrace& trace);

}  // namespace layering
