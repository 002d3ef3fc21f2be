#pragma once
// Splits one line of a resource table into words and quoted strings.

#include <string>
#include <string_view>
#include <vector>

namespace afx {

struct ResourceToken {
    std::string text;  // a quoted string with its escapes decoded
    bool quoted = false;
};

struct ResourceLine {
    std::vector<ResourceToken> tokens;  // up to the error, if any
    std::string error;  // empty when the line is well formed
};

// Words are separated by blanks; "//" outside a string starts a comment.
ResourceLine TokenizeResourceLine(std::string_view line);

}  // namespace afx
