#pragma once
// The scanner coverage of chosen cells: every sample of a scanner stream at which a chosen cell
// was scanned at or above the scanner setting's coverage threshold becomes a point, carrying that
// level and the cell's channel and code, coloured by the level's classes. Where several chosen
// cells qualify, the one of the highest CI makes the point, whatever their levels.

#include "scanner/CScannerLayer.h"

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
    // Whether the cell of that channel and code may qualify the sample; any may here.
    virtual bool MayQualify(int channel, int code);

private:
    std::map<int, int> m_mapCells;  // CI -> LAC
};
