#pragma once
// The numbered symbols of a renderer, all of the renderer's symbol type.

#include "molib/symbols/CMoSymbol.h"

#include <vector>

namespace moLib {

class SymbolList {
public:
    [[nodiscard]] long Count() const noexcept { return static_cast<long>(m_symbols.size()); }
    // Grows with new symbols of the current type (or shrinks from the end).
    void Resize(long count);
    // Also changes the type of every held symbol.
    void SetType(long type);
    [[nodiscard]] long Type() const noexcept { return m_type; }
    // Throws std::out_of_range outside [0, Count()).
    [[nodiscard]] const CMoSymbol& At(long index) const;

private:
    long m_type = moPointSymbol;
    std::vector<CMoSymbol> m_symbols;
};

}  // namespace moLib
