#pragma once
// A scanner stream's samples coloured by one scanned parameter, like an IE layer, with lines from
// a selected sample to every cell it scanned (found by channel and code nearest it, labelled with
// the parameter's value of that entry) and to the cells it scanned strongest.

#include "drivetest/CIELayer.h"

class CScannerBestCellLineLayer : public CIELayer {
public:
    explicit CScannerBestCellLineLayer(CGeopane* view);

    // MessageID, the parameter, the position and the label; the stream's scan entries counted.
    int BuildTableDesc() override;
    // The scanned-cell lines of the selection while lines to cells or neighbours are switched on.
    int DoSelect() override;
    // While the TD-SCDMA cell layer is visible: the scanned-cell lines, then the best ones.
    void ShowCellLines() override;
    // The lines to the sample's scanned cells; the strongest (all of an equal level) kept as its
    // best-cell lines. Nothing for a layer of scanned RSSI or channel levels.
    void BuildNeighbourLines(int messageId, std::vector<CellLineRecord>& lines) override;
    // No sample is served by a cell here.
    void GetServedPointLines(int ci, int lac, std::vector<CellLineRecord>& lines) override;
    // Lines from the cell to the samples that scanned it (TD-SCDMA: by channel and code, the
    // nearest cell of them being this one; GSM: by BCCH and BSIC of the first scan entry).
    void GetNeighbourPointLines(int ci, int lac, std::vector<CellLineRecord>& lines) override;
    // Cached once a sample's scanned cells were found; a sample without any is built again.
    void GetBestCellLines(int messageId, std::vector<CellLineRecord>& lines) override;
    // The field up to and including its last underscore; empty when it has none.
    CString GetNeighbourFieldPrefix(CString field) override;
};
