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

    // The chosen cells' channels and codes looked up, the project's neighbour relations read
    // when it has them, then the base's load.
    void InitData(ISubject* subject) override;
    // The cell is chosen; with replace the cells chosen before are not any more.
    void AddCell(int ci, int lac, int replace) override;

    [[nodiscard]] const std::set<std::pair<int, int>>& GetCells() const noexcept { return m_setCells; }

protected:
    SamplePoint RecordValue(const SampleReading& sample) override;

private:
    // A cell's (CI, LAC); -255 for what is not known.
    using CellId = std::pair<int, int>;
    // The sample's serving level; with one, the identity of the serving cell the sample names
    // (found by channel and code where the line setting says so, or where the identity is
    // incomplete) into serving, which stays (-255, -255) without one.
    std::optional<double> ReadServingCell(const SampleReading& sample, CellId& serving);
    // The identity of every neighbour of the sample (-255 where none is found): among the
    // serving cell's neighbour relations when the project has them, else the nearest cell of
    // the neighbour's channel and code.
    void ReadNeighbourCells(const SampleReading& sample, const CellId& serving, std::array<CellId, 32>& cells);
    bool IsCell(int ci, int lac, const CellId& cell);

    std::set<CellId> m_setCells;
    // The (code, channel) of every chosen cell in the project: a neighbour heard on any other is
    // none of them, whatever cell it is.
    std::set<std::pair<int, int>> m_setChosenFreqCodes;
};
