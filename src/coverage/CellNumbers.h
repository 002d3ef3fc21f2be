#pragma once
// The cells of a sample that made a coverage point's value, by number: 0 the serving cell, k the
// neighbour of field index k - 1. A set of small numbers in one word: a rule lists them on every
// sample of a stream, on several threads at once.

#include "afx/core/CString.h"

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

class CellNumbers {
public:
    // Numbers run from 0 to the largest neighbour block's count (32).
    static constexpr int kLargest = 63;

    void Add(int number) { m_bits |= std::uint64_t{1} << number; }
    [[nodiscard]] bool IsEmpty() const noexcept { return m_bits == 0; }
    // The smallest number; -1 when there is none.
    [[nodiscard]] int First() const noexcept { return m_bits ? std::countr_zero(m_bits) : -1; }
    // Each number in ascending order, followed by separator ("0#3#").
    [[nodiscard]] CString Text(const CString& separator) const;
    // The same appended to text.
    void AppendText(std::string& text, std::string_view separator) const;

private:
    std::uint64_t m_bits = 0;
};
