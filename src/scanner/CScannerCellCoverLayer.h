#pragma once
// The scanner coverage of chosen cells: every sample of a scanner stream at which a chosen cell
// was scanned at or above the scanner setting's coverage threshold becomes a point, carrying that
// level and the cell's channel and code, coloured by the level's classes. Where several chosen
// cells qualify, the one of the highest CI makes the point, whatever their levels.

#include "scanner/CScannerLayer.h"
#include "scanner/ScannedValue.h"

#include <map>

class CScannerCellCoverLayer : public CScannerLayer {
public:
    explicit CScannerCellCoverLayer(CGeopane* view);

    // The stream the layer's observer is attached to (the argument is not used); without a chosen
    // cell the layer stays empty.
    void InitData(ISubject* subject) override;
    bool QualifiesRecord(ISubject* subject) override;
    // The cell joins the chosen ones (replace non-zero: alone); a CI chosen already keeps its LAC.
    void AddCell(int ci, int lac, int replace) override;

    // Whether a chosen cell qualifies the subject's current sample; the point's values are set.
    bool QualifiesScanRecord(ISubject* subject);

protected:
    CScannerCellCoverLayer(CGeopane* view, const char* caption);
    // The level a chosen cell must be scanned at.
    virtual int Threshold();
    // Whether the sample's serving cell cannot qualify it (nor can any cell where the serving cell
    // is not known); not here.
    virtual bool ExcludesServingCell() const;
    // The column road: the samples QualifiesScanRecord accepts, tested by rows; each point carries
    // its row's qualifying cell.
    ColumnRowTest MakeColumnRowTest(const LogStreamData& columns) override;
    void ColumnPointValues(std::uint32_t row, double& value, ScannedCell& main, std::span<ScannedCell> listed) override;

private:
    // The qualifying cell of a sample: its level, channel and code.
    struct ScanHit {
        double level = -255.0;
        ScannedCell cell;
    };
    // The sample's hit: the last chosen cell, in ascending CI order, scanned at or above the
    // threshold (and not the serving cell, where ExcludesServingCell); false for none.
    template <class Sample>
    bool Qualifies(const Sample& sample, ScanHit& hit);

    std::map<int, int> m_mapCells;  // CI -> LAC
    // The chosen cells' look-ups and the threshold, made at the start of each load.
    std::vector<ScannedCellPlan> m_plans;
    int m_nThreshold = 0;
    // The stream loaded, and the hits of its rows the column road took.
    IDataStream* m_pLoadedStream = nullptr;
    std::vector<ScanHit> m_columnHits;
};
