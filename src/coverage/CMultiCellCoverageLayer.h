#pragma once
// Base of the coverage layers whose points are tied to the cells of the sample that made the
// point's value (serving cell and some neighbours): each point keeps its value and the list of
// those cells ("CellIndexs": 0 the serving cell, k the neighbour of field index k - 1, each
// followed by "#"), and a selected point's lines go to exactly those cells.

#include "coverage/CCoverageLayer.h"

class CMultiCellCoverageLayer : public CCoverageLayer {
public:
    CMultiCellCoverageLayer(CGeopane* view, MapLayerTypeEnum type);

    // Serving line only when the point's list names the serving cell.
    void BuildServingLines(int messageId, std::vector<CellLineRecord>& lines) override;
    // Lines to the listed neighbours, in list order, labelled with their own levels.
    void BuildNeighbourLines(int messageId, std::vector<CellLineRecord>& lines) override;

    // out := atoi of every non-empty piece of text between separators.
    static void SplitCellIndexes(CString text, const CString& separator, std::vector<int>& out);

    static constexpr const char* kCellListField = "CellIndexs";

protected:
    // "CellIndexs", and the count field of the layers that count cells.
    void AddOwnFields(TableDescBuilder& table) override;
    std::vector<CString> OwnFieldNames() override;
    // The value, and the cells as "CellIndexs" lists them.
    moLib::AttributeValue OwnFieldValue(std::size_t place, const SamplePoint& point) override;
    // The cell lists written straight as the texts they are.
    void AppendOwnColumn(std::size_t place, const std::vector<std::uint32_t>& rows,
                         moLib::AttributeColumn& values) override;

    CString m_strSeparator = "#";

private:
    // The cell list stored with the point of messageId; none when its record is not found.
    std::optional<std::vector<int>> StoredCells(int messageId);
};
