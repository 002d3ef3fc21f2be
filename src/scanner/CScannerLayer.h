#pragma once
// Base of the scanner analysis layers (pilot pollution, scanner cell coverage and over-coverage,
// neighbour optimisation): one point table with a main cell and numbered listed cells, lines from
// a point to the cells its own columns name, and the level a sample scanned one cell at. Each
// concrete layer sets m_nNborFieldCount (the listed cell columns) before its map layer is made,
// and for each point the values of its own columns (the value, the main cell where the layer
// names it, the listed cells); the other columns are read from the sample.

#include "coverage/CCoverageLayer.h"
#include "scanner/AnalysedRows.h"
#include "scanner/ScanEntries.h"
#include "scanner/ScanSamples.h"

#include <mutex>
#include <span>

class CScannerLayer : public CCoverageLayer {
public:
    explicit CScannerLayer(CGeopane* view);

    // MessageID, the main cell's code and channel (under TD-SCDMA's names whatever the network),
    // the pairs "NCPI_k" / "NUARFCN_k" for k from 0, the value field, the position and the label.
    int BuildTableDesc() override;
    // The line from the point to its main cell, labelled by MainCellLabel.
    void BuildServingLines(int messageId, std::vector<CellLineRecord>& lines) override;
    // The lines from the point to its listed cells, in column order, labelled by ListedCellLabel.
    void BuildNeighbourLines(int messageId, std::vector<CellLineRecord>& lines) override;

    // The value under prefix (entry i: "prefix_i") at which the subject's current sample scanned
    // the cell; -255 when it did not. Where several cells share the cell's channel and code, one
    // value goes to the nearest of them, several go by distance: the farthest cell the largest.
    virtual double GetScannedValue(int ci, ISubject* subject, const CString& prefix);
    // The values under prefix of the sample's entries 1 to 32 of that channel and code (a channel
    // or code read truncated toward zero), largest first.
    std::vector<double> CollectScannedValues(short channel, short code, ISubject* subject, const CString& prefix);
    // The place of the cell among the positioned cells of its channel and code by their distance
    // from the sample, the farthest 0; -255 when the sample has no position or the cell no place.
    int GetDistanceRank(int ci, ISubject* subject);

    static constexpr const char* kListedCodeField = "NCPI_";
    static constexpr const char* kListedChannelField = "NUARFCN_";

protected:
    std::vector<CString> OwnFieldNames() override;
    void WriteOwnFields(std::vector<moLib::CMoField>& targets) override;
    // The column road: the analysis loads read the analysed stream's columns at the rows of the
    // analysis records (when the analysis lists its samples in stream order, each once); the own
    // fields take the values ColumnPointValues gives for each row taken.
    const LogStreamData* GetColumnsOf(ISubject* subject) override;
    OwnColumnFills MakeOwnColumnFills(const LogStreamData& columns, const std::vector<std::uint32_t>& rows) override;
    // The values of the point of a row the column road took: its value, its main cell (when
    // m_bOwnMainCell) and its listed cells (as many as listed holds; -255 beyond them).
    // Here the analysis record of the row, valued by AnalysedValue.
    virtual void ColumnPointValues(std::uint32_t row, double& value, ScannedCell& main, std::span<ScannedCell> listed);
    // The value of an analysis record's point; -255 here.
    virtual double AnalysedValue(const AnalysedRows::Record& record);

    // The loads of the host's scanner analyses (pilot pollution, neighbour optimisation): the
    // analysed stream's samples are iterated around the load of the analysis subject.
    void LoadAnalysis(ISubject* analysis);
    // The stream's sample of the analysis subject's current record, when it exists and has a
    // valid position other than the last point's: the stream-view subject stands on it.
    std::optional<std::pair<double, double>> AnalysedSamplePosition(ISubject* analysis);
    // The main cell and the listed cells of the analysis subject's current record.
    void TakeAnalysedCells(ISubject* analysis);

    // The fields of a point's record that its lines read, found once for every record the
    // recordset walks.
    struct PointFields {
        PointFields(const moLib::CMoFields& record, const CString& valueField, int listed);
        moLib::CMoField lon, lat, mainCode, mainChannel, value;
        std::vector<std::pair<moLib::CMoField, moLib::CMoField>> listedCells;  // code, channel
    };
    // What a point's lines are made from, read from its record's fields standing on it.
    struct PointCells {
        explicit PointCells(const PointFields& point);
        PointCells(double lon, double lat, ScannedCell main, std::vector<ScannedCell> listed)
            : lon(lon), lat(lat), main(main), listed(std::move(listed))
        {}
        double lon, lat;
        ScannedCell main;
        std::vector<ScannedCell> listed;  // as many as the fields name
    };
    // The same of every record a recordset walks, read field by field in one pass each.
    class PointColumns {
    public:
        explicit PointColumns(const PointFields& point);
        // Of the record at that place of the walk.
        [[nodiscard]] PointCells At(std::size_t record) const;

    private:
        // A field's numbers, -255 where the record has none; empty for a field of no numbers.
        using Numbers = std::vector<double>;
        static Numbers Read(const moLib::CMoField& field);
        static double At(const Numbers& numbers, std::size_t record);
        Numbers m_lon, m_lat, m_mainCode, m_mainChannel;
        std::vector<std::pair<Numbers, Numbers>> m_listed;  // code, channel
    };
    // The lines of the point of messageId from start (its feature's point): to its main cell
    // into main, to its listed cells into listed (either may be null); a cell of no drawn cell is
    // left out. The labels are asked of MainCellLabel (with valueText, the text of the point's
    // value) and ListedCellLabel.
    void LinesOfPoint(int messageId, const CellLineRecord& start, const PointCells& cells, const CString& valueText,
                      ScannedCellLines& lines, std::vector<CellLineRecord>* main, std::vector<CellLineRecord>* listed);

    // The label of the line to the main cell: the text of the point's value.
    virtual CString MainCellLabel(int messageId, int code, int channel, const CString& valueText);
    // The label of the line to a listed cell: its code.
    virtual CString ListedCellLabel(int messageId, int code, int channel);
    // The column of listed cell k, code or channel.
    static CString ListedField(const char* prefix, int k);
    // The map names of the main cell's code and channel columns.
    static const CString& MainCodeField();
    static const CString& MainChannelField();

    // The values of the point being added: its value, its main cell (a column of the layer's own
    // when m_bOwnMainCell, else read from the sample) and its listed cells (-255 beyond them).
    double m_dPointValue = -255.0;
    bool m_bOwnMainCell = true;
    ScannedCell m_mainCell;
    std::vector<ScannedCell> m_listedCells;
    // The stream-view subject of the analysed stream, set by each LoadAnalysis.
    ISubject* m_pStreamView = nullptr;
    // The analysis records by the analysed stream's rows, while a LoadAnalysis goes by columns.
    AnalysedRows m_analysedRows;
    // Held by the column road's tests around the data mapper's look-ups.
    std::mutex m_mapperLock;
};
