#pragma once
// Drive-test samples of one stream coloured (or sized) by one measured parameter, the IE its
// name carries, with lines from selected samples to their serving, neighbour and best cells.

#include "drivetest/NetLineRecord.h"
#include "layers/CMapLayerBase.h"

#include "forgeworks/CellParamRecord.h"

#include <functional>
#include <map>
#include <vector>

class CIEItem;

// One point feature per sample at its position (the layer's offset added). Each load reads the
// whole subject again; between loads the layer follows the host's current sample and reports
// the sample selected on it back to the host.
class CIELayer : public CMapLayerBase {
public:
    explicit CIELayer(CGeopane* view);
    ~CIELayer() override;

    void InitData(ISubject* subject) override;
    // Render type and fields from the layer's setting, then the renderer they choose.
    void InitRender() override;
    int LocateByMessageID(double x, double y) override;
    void ClearLineCache() override;
    void RenderByColor() override;
    void RenderBySize() override;
    int BuildTableDesc() override;
    // Refuses, with a message, an IE the project does not define.
    BOOL CreateMapLayer() override;
    void AddRecord(moLib::CMoRecordset& records, moLib::CMoFields& fields, ISubject* subject) override;
    void UpdatePosition(ISubject* subject) override;
    int DoSelect() override;
    void ShowCellLines() override;
    int GetNeighbourLineCount() override;
    void BuildServingLines(int messageId, std::vector<CellLineRecord>& lines) override;
    void BuildNeighbourLines(int messageId, std::vector<CellLineRecord>& lines) override;
    // The base's path, then the IE's value type as the render mode.
    BOOL SetLayerPath(CString path) override;

    // Lines from the cell to the samples it serves, respectively to the samples that hear it as
    // a neighbour (TD-SCDMA and GSM only); lines is emptied first.
    virtual void GetServedPointLines(int ci, int lac, std::vector<CellLineRecord>& lines);
    virtual void GetNeighbourPointLines(int ci, int lac, std::vector<CellLineRecord>& lines);
    virtual void DrawBestCellLines();
    // The sample's lines to its strongest cells, computed once per sample; lines is replaced.
    virtual void GetBestCellLines(int messageId, std::vector<CellLineRecord>& lines);
    virtual void BuildBestCellLines(int messageId, std::vector<CellLineRecord>& lines);
    // 1 the serving cell is the strongest, 0 a neighbour is stronger, -1 no level to compare.
    virtual int GetBestCellKind(int messageId);
    // The numbered-neighbour prefix of a serving field ("RxLev" -> "NborRxLev_"), or a numbered
    // field's own prefix; empty for anything else.
    virtual CString GetNeighbourFieldPrefix(CString field);

    // The serving field of a numbered neighbour field ("NborRxLev_3" -> "RxLev"); a field
    // without a known prefix comes back unchanged.
    CString GetServingFieldName(CString field);
    // Appends one record per change of serving cell along the samples (at most the line
    // setting's run limit of samples per record).
    void BuildFullNetLines(std::vector<NetLineRecord>& lines);

    void RenderClassBreaksByColor();
    void RenderClassBreaksBySize();
    void RenderUniqueValuesByColor();
    void RenderUniqueValuesBySize();

protected:
    // Nearly every sample becomes a point.
    long ExpectedPoints(ISubject* subject) override;
    // AddRecord's tests of a sample on the stream's columns.
    ColumnRowTest MakeColumnRowTest(const LogStreamData& columns) override;

    // For every sample of the layer, in message-id order, with the subject standing on it: the
    // visit gets the subject, the protocol, the cell and a line from the cell's point to the
    // sample's. Nothing when the cell is not drawn or not in the project, and for technologies
    // other than TD-SCDMA and GSM.
    using SampleVisit = std::function<void(ISubject*, int, const CellParamRecord&, CellLineRecord&)>;
    void VisitSamplesOfCell(int ci, int lac, const SampleVisit& visit);

    // The line joins the best-cell lines when its cell's level is the best (best, -255 at first)
    // so far: a stronger one replaces them, an equal one is added; an unknown level (-255) neither.
    void KeepIfBest(const CellLineRecord& line, double level, double& best);

    // The best-cell lines the last serving or neighbour line build left behind.
    std::vector<CellLineRecord> m_vecBestLine;
    std::map<int, std::vector<CellLineRecord>> m_mapBestLineCache;

private:
    // Whether a sample with that read of the IE's value (valueRead, value -255 when it was read as
    // text) and MessageID is shown, before its position is tested; showOutOfRange: the system
    // configuration's switch for samples without value.
    bool IsShownSample(bool valueRead, double value, int messageId, bool showOutOfRange) const;
    // The IE's values are read as text.
    bool IsTextIE() const;
    // The class-break and unique-value renderers by colour (true) or by size.
    void RenderClassBreaks(bool byColor);
    void RenderUniqueValues(bool byColor);
    // The selected records' message ids as DoSelect takes them (the first only in point mode).
    std::vector<int> SelectedMessageIds();
    // The IE's definition in the project (owned by the project); null until a load found it.
    CIEItem* m_pIEItem = nullptr;
    // The IE the layer's name carries, taken out of it once per load.
    CString m_strIEName;
};
