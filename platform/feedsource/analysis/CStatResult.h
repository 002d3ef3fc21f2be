#pragma once
// The statistics an analysis leaves on a stream (IDataStream::GetStatResult).

#include "feedsource/analysis/CCellInfoStatResult.h"

#include <vector>

class CStatResult {
public:
    // Neighbour optimisation: one entry per serving cell, in serving CI order.
    const std::vector<CCellInfoStatResult>& GetNCellOptStatResult() const { return m_vecNCellOpt; }
    void SetNCellOptStatResult(std::vector<CCellInfoStatResult> results) { m_vecNCellOpt = std::move(results); }

private:
    std::vector<CCellInfoStatResult> m_vecNCellOpt;
};
