#pragma once
// Where the chosen cells are received: every sample served by one of them, or measuring one as a
// neighbour, at a level that reaches the single-cell floor. The point's value is that level; the
// first chosen cell, in (CI, LAC) order, that a sample names makes it.

#include "coverage/CSingleCellCoverageBase.h"

#include <array>
#include <set>
#include <utility>

class CSingleCellCoverageLayer : public CSingleCellCoverageBase {
public:
    explicit CSingleCellCoverageLayer(CGeopane* view);

    // The chosen cells' channels and codes looked up, then the base's load.
    void InitData(ISubject* subject) override;
    // The cell is chosen; with replace the cells chosen before are not any more.
    void AddCell(int ci, int lac, int replace) override;
    double RecordValue(ISubject* subject) override;

    [[nodiscard]] const std::set<std::pair<int, int>>& GetCells() const noexcept { return m_setCells; }

private:
    // The sample's serving level; with one, the serving cell's identity the sample names (found
    // by channel and code where the line setting says so, or where the identity is incomplete)
    // into m_nServCI and m_nServLAC, which stay -255 without one.
    std::optional<double> ReadServingCell(ISubject* subject);
    // The identity of every neighbour of the sample (-255 where none is found): among the
    // serving cell's neighbour relations when the project has them, else the nearest cell of
    // the neighbour's channel and code.
    void ReadNeighbourCells(ISubject* subject);
    bool IsCell(int ci, int lac, const std::pair<int, int>& cell);

    std::set<std::pair<int, int>> m_setCells;
    int m_nServCI = -255;
    int m_nServLAC = -255;
    // The sample's neighbours as ReadNeighbourCells found them, for m_nNborFieldCount of them.
    std::array<std::pair<int, int>, 32> m_neighbourCells{};
    // The (code, channel) of every chosen cell in the project: a neighbour heard on any other is
    // none of them, whatever cell it is.
    std::set<std::pair<int, int>> m_setChosenFreqCodes;
};
