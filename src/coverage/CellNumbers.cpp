/*
 * Writes a set of cell numbers held as bits into text, lowest number first, each followed by the
 * separator.
 */
#include "coverage/CellNumbers.h"

#include <charconv>

CString CellNumbers::Text(const CString& separator) const
{
    std::string text;
    AppendText(text, separator.str());
    return CString(text.c_str());
}

void CellNumbers::AppendText(std::string& text, std::string_view separator) const
{
    // Each step clears the lowest set bit: bits 0 and 3 give 0, then 3, so "0#3#" with "#".
    for (std::uint64_t rest = m_bits; rest; rest &= rest - 1) {
        char digits[4];
        const char* end = std::to_chars(digits, digits + sizeof digits, std::countr_zero(rest)).ptr;
        text.append(digits, static_cast<std::size_t>(end - digits));
        text.append(separator);
    }
}
