#pragma once
// A string literal as a template argument, so that test tools can be named where they are used.

#include <algorithm>
#include <cstddef>

template <std::size_t N>
struct ToolNameLiteral {
    // Implicit, so that a literal can stand where a ToolNameLiteral is expected.
    constexpr ToolNameLiteral(const char (&text)[N]) { std::copy_n(text, N, chars); }
    char chars[N];
};
