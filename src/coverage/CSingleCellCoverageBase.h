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
    bool QualifiesRecord(ISubject* subject) override;
    // The value of the subject's current sample, with the cell that made it; -255 when none does.
    virtual double RecordValue(ISubject* subject);

    static constexpr const char* kCellField = "CellIndex";

protected:
    void AddOwnFields(TableDescBuilder& table) override;
    std::vector<CString> OwnFieldNames() override;
    void WriteOwnFields(std::vector<moLib::CMoField>& targets) override;

    double m_dValue = -255.0;
    int m_nCellIndex = -1;
    bool m_bAdjTable = false;

private:
    // The cell stored with the point of messageId; none when its record is not found.
    std::optional<int> StoredCell(int messageId);
};
