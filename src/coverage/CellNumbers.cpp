#include "coverage/CellNumbers.h"

#include <charconv>

CString CellNumbers::Text(const CString& separator) const
{
    CString text;
    for (std::uint64_t rest = m_bits; rest; rest &= rest - 1) {
        char digits[4];
        const char* end = std::to_chars(digits, digits + sizeof digits, std::countr_zero(rest)).ptr;
        text += CString(digits, static_cast<int>(end - digits));
        text += separator;
    }
    return text;
}
