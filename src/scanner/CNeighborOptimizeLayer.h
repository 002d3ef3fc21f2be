#pragma once
// The host's neighbour optimisation of a stream: one point per sample the analysis lists, with its
// main cell (its code, "CPI", colours the point) and the cells the analysis lists for it (for
// instance neighbours the main cell lacks), and lines to them. The layer follows the host's
// current record both ways.

#include "scanner/CScannerLayer.h"

class CNeighborOptimizeLayer : public CScannerLayer {
public:
    explicit CNeighborOptimizeLayer(CGeopane* view);

    // The analysis subject's samples; a layer hidden in its setting is shown again.
    void InitData(ISubject* subject) override;
    // A point for the analysis subject's current sample (AddScanRecord).
    void AddRecord(moLib::CMoRecordset& records, moLib::CMoFields& fields, ISubject* subject) override;
    // A point selected on the layer becomes the host's current record.
    int LocateByMessageID(double x, double y) override;
    // The host's current record of the analysed stream is shown and selected.
    void UpdatePosition(ISubject* subject) override;

    // The sample becomes a point when it has a valid, new position and listed cells.
    void AddScanRecord(moLib::CMoRecordset& records, moLib::CMoFields& fields, ISubject* subject);
    [[nodiscard]] static bool HasCellList(ISubject* subject);

protected:
    // The column road's test of the analysed stream's rows: AddScanRecord's, for each analysis
    // record's row.
    ColumnRowTest MakeColumnRowTest(const LogStreamData& columns) override;
    double AnalysedValue(const AnalysedRows::Record& record) override;
};
