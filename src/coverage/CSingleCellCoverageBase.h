#pragma once
// Base of the single-cell coverage layer: each point keeps its value and the one cell that made
// it ("CellIndex": 0 the serving cell, k the neighbour of field index k - 1), and a selected
// point's line goes to that cell.

#include "coverage/CCoverageLayer.h"

class CSingleCellCoverageBase : public CCoverageLayer {
public:
    using CCoverageLayer::CCoverageLayer;

    // The network's fields and "CellIndex"; whether the project has the network's neighbour
    // relations.
    int BuildTableDesc() override;
    void BuildServingLines(int messageId, std::vector<CellLineRecord>& lines) override;
    void BuildNeighbourLines(int messageId, std::vector<CellLineRecord>& lines) override;

    static constexpr const char* kCellField = "CellIndex";

protected:
    std::optional<SamplePoint> PointOfSample(const SampleReading& sample) override;
    // The sample's value, with the one cell that made it; a value of -255 when none does.
    virtual SamplePoint RecordValue(const SampleReading& sample);
    void AddOwnFields(TableDescBuilder& table) override;
    std::vector<CString> OwnFieldNames() override;
    // The value, and the cell as "CellIndex" holds it (-1 for none).
    moLib::AttributeValue OwnFieldValue(std::size_t place, const SamplePoint& point) override;

    bool m_bAdjTable = false;

private:
    // The cell stored with the point of messageId; none when its record is not found.
    std::optional<int> StoredCell(int messageId);
};
