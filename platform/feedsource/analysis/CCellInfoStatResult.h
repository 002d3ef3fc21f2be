#pragma once
// The neighbour optimisation statistics of one serving cell: its neighbour
// radius and the advice for its neighbours.

#include "feedsource/analysis/Struct_NeighborCellAdvice.h"

#include <vector>

class CCellInfoStatResult {
public:
    CCellInfoStatResult(int servingCI, double neighbourRadiusKm)
        : m_nSCellCI(servingCI), m_dNCellRadius(neighbourRadiusKm)
    {}

    int GetSCellCI() const { return m_nSCellCI; }
    // Kilometres.
    double GetNCellRadius() const { return m_dNCellRadius; }
    std::vector<Struct_NeighborCellAdvice> GetOptAdvice() const { return m_vecAdvice; }
    void AddOptAdvice(const Struct_NeighborCellAdvice& advice) { m_vecAdvice.push_back(advice); }
    // True when an advice for that neighbour existed and was removed.
    bool DeleteOptAdvice(int nCI, int nLAC);

private:
    int m_nSCellCI;
    double m_dNCellRadius;
    std::vector<Struct_NeighborCellAdvice> m_vecAdvice;
};
