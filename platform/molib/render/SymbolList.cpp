/*
 * Keeps a renderer's symbols in one vector whose entries share the list's type: growth applies the
 * current type, and a type change rewrites the held symbols.
 */
#include "molib/render/SymbolList.h"

#include <algorithm>
#include <stdexcept>

namespace moLib {

void SymbolList::Resize(long count)
{
    const std::size_t size = static_cast<std::size_t>(std::max(count, 0L));
    // This step can only shrink; growth is left to the loop, where new symbols get m_type.
    m_symbols.resize(std::min(size, m_symbols.size()));
    while (m_symbols.size() < size) {
        CMoSymbol symbol = CMoSymbol::Make();
        symbol.SetSymbolType(m_type);
        m_symbols.push_back(symbol);
    }
}

void SymbolList::SetType(long type)
{
    m_type = type;
    for (CMoSymbol& symbol : m_symbols)
        symbol.SetSymbolType(type);
}

const CMoSymbol& SymbolList::At(long index) const
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("renderer symbol index " + std::to_string(index) + " out of range");
    return m_symbols[static_cast<std::size_t>(index)];
}

}  // namespace moLib
