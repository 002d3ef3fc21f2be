/*
 * Removes advice by CI and LAC together; when several entries match, only the first added goes and
 * the rest keep their order.
 */
#include "feedsource/analysis/CCellInfoStatResult.h"

#include <algorithm>

bool CCellInfoStatResult::DeleteOptAdvice(int nCI, int nLAC)
{
    const auto found = std::find_if(m_vecAdvice.begin(), m_vecAdvice.end(),
                                    [&](const Struct_NeighborCellAdvice& a) { return a.nCI == nCI && a.nLAC == nLAC; });
    if (found == m_vecAdvice.end())
        return false;
    m_vecAdvice.erase(found);
    return true;
}
