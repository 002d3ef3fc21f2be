#pragma once
// Internal: a file replaced only once its new bytes are all written.

#include <string_view>

namespace pictolib {

// Writes bytes beside path and renames them over it; false (outcome reported) on failure, with
// the old file untouched.
bool ReplaceFileWith(const char* path, std::string_view bytes);

}  // namespace pictolib
