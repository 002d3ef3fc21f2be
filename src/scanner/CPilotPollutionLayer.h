#pragma once
// Samples with pilot pollution: one point per sample the host's pilot-pollution analysis of a
// scanner stream lists, coloured by its number of polluting pilots ("PCCOUNT"), with lines to its
// main cell and to every polluting pilot's cell, each labelled with the level the scanner heard
// that cell at. The layer applies no threshold: the analysis decides; the positions and levels
// come from the scanner stream itself.

#include "molib/render/LabelledLines.h"
#include "scanner/CScannerLayer.h"
#include "scanner/LinesByKey.h"
#include "scanner/ScanEntries.h"

class CPilotPollutionLayer : public CScannerLayer {
public:
    explicit CPilotPollutionLayer(CGeopane* view);

    // The analysis subject's samples, the stream's number of scan entries as listed-cell columns.
    void InitData(ISubject* subject) override;
    // A point for the analysis subject's current sample (AddScanRecord).
    void AddRecord(moLib::CMoRecordset& records, moLib::CMoFields& fields, ISubject* subject) override;
    // Every point's lines, main-cell lines blue and wide, polluter lines black, while a cell layer
    // of the network is visible; then the selected points' lines.
    void ShowCellLines() override;
    void ClearLineCache() override;
    // A point's lines, from the lines of every point once they are made (FillAllLineCaches), else
    // as the base caches them.
    void GetServingLines(int key, std::vector<CellLineRecord>& lines) override;
    void GetNeighbourLines(int key, std::vector<CellLineRecord>& lines) override;

    // The sample becomes a point when it has a valid, new position, at least one polluting pilot,
    // a MessageID above 0 and as many pilot texts as pilots.
    void AddScanRecord(moLib::CMoRecordset& records, moLib::CMoFields& fields, ISubject* subject);
    // The level text of the scan entry of that code and channel in the sample of messageId; empty
    // when it scanned no such entry.
    CString GetScanLevelText(int messageId, int code, int channel);
    // Builds every point's lines once per load; whether there is any.
    bool FillAllLineCaches();

protected:
    // The column road's test of the analysed stream's rows: AddScanRecord's, for each analysis
    // record's row.
    ColumnRowTest MakeColumnRowTest(const LogStreamData& columns) override;
    double AnalysedValue(const AnalysedRows::Record& record) override;
    CString MainCellLabel(int messageId, int code, int channel, const CString& valueText) override;
    CString ListedCellLabel(int messageId, int code, int channel) override;

private:
    // The stream-view subject of the analysed stream: the samples' positions and other fields.
    ISubject* StreamView();
    // Every point's lines into the caches and the lists drawn.
    void FillLines();
    // The MessageIDs of the records with the first record of each, in MessageID order.
    static std::vector<std::pair<int, std::size_t>> PointRecords(const moLib::CMoRecordset& records);
    // The levels read from the analysed stream's columns, when it offers them (looked for once
    // after each load); null otherwise.
    const ScanLevelColumns* LevelColumns();

    ScanEntryNames m_scanNames{0};
    // Where the stream offers no columns: the scan entries of the sample whose levels were read
    // last through its stream-view subject (m_nScanMessage, -1 none).
    struct ScannedLevel {
        double code = -255.0;
        double channel = -255.0;
        CString text;
    };
    int m_nScanMessage = -1;
    std::vector<ScannedLevel> m_scannedLevels;
    std::optional<ScanLevelColumns> m_levelColumns;
    bool m_bLevelColumnsSought = false;
    // Every point's lines, by MessageID and as drawn (with their labels, in MessageID order), made
    // by FillAllLineCaches.
    LinesByKey m_mainLinesOf;
    LinesByKey m_polluterLinesOf;
    moLib::LabelledLines m_allMainLines;
    moLib::LabelledLines m_allPolluterLines;
    bool m_bLinesFilled = false;
};
