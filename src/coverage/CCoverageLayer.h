#pragma once
// Base of the layers that turn one stream's samples into points coloured by one value per
// sample: the coverage analyses, the scanner layers and the automatic coverage problems. It makes
// the network's point table, loads the samples that a layer's rule accepts (QualifiesRecord,
// where the rule also computes the point's value), renders the points by the value field's class
// breaks or unique values, and draws a selected point's lines to its serving and neighbour cells.

#include "coverage/CellNumbers.h"
#include "coverage/CoverageKinds.h"
#include "coverage/OwnFields.h"
#include "coverage/SampleReading.h"
#include "layers/CMapLayerBase.h"
#include "layers/SampleCell.h"
#include "network/NetworkFields.h"

#include <memory>
#include <optional>
#include <vector>

class TableDescBuilder;

// What a coverage analysis makes of a sample that becomes a point: its value, the cells that made
// it and, for the over-angle analysis, the angle off the serving cell's azimuth.
struct SamplePoint {
    double value = -255.0;
    CellNumbers cells;
    double angle = -255.0;
};

class CCoverageLayer : public CMapLayerBase {
public:
    // A layer outside the coverage analyses' table (the scanner and automatic coverage layers):
    // class breaks, no caption.
    explicit CCoverageLayer(CGeopane* view);
    // The layer of a coverage analysis: caption, render mode and value field from its row.
    CCoverageLayer(CGeopane* view, MapLayerTypeEnum type);

    // The samples the rule accepts, under a progress window of the layer's caption; then the
    // renderer and empty line caches. The value field is the kind's again, else the stream's
    // level field (FollowStream).
    void InitData(ISubject* subject) override;
    // The saved file as the layer; opened before its stream, the layer draws by the field its
    // stored setting colours, when the file holds it.
    BOOL OpenMapLayer(CString path) override;
    void InitRender() override;
    // With a point selection on the layer: the host's current record becomes the first selected
    // sample. 0 without a point selection.
    int LocateByMessageID(double x, double y) override;
    // The value field; when still empty, the kind's field or the network's serving level field.
    CString GetValueField() override;
    void RenderByColor() override;
    // The network's fields (TD-SCDMA, LTE, or GSM for every other network), then the layer's own;
    // the neighbour count is the stream's, at most its network's block of neighbour fields.
    int BuildTableDesc() override;
    // A point for the subject's current sample when its position is valid and new, its message
    // id not negative and QualifiesRecord accepts it.
    void AddRecord(moLib::CMoRecordset& records, moLib::CMoFields& fields, ISubject* subject) override;
    // The sample's fields; the layer's own fields (OwnFields) take the values its rule computed.
    void SetRecordFields(moLib::CMoFields& fields, const std::vector<CString>& names, ISubject* subject) override;
    // The base's point, then PointAdded.
    void AddPointShape(moLib::CMoFields& fields, ISubject* subject, double lon, double lat) override;
    int DoSelect() override;
    void ShowCellLines() override;
    void BuildServingLines(int messageId, std::vector<CellLineRecord>& lines) override;
    void BuildNeighbourLines(int messageId, std::vector<CellLineRecord>& lines) override;

    // The chosen cells of the layers that show one cell's coverage; nothing here.
    virtual void AddCell(int ci, int lac, int replace);
    // Whether the subject's current sample becomes a point, its value computed on the way: the
    // analysis' PointOfSample.
    virtual bool QualifiesRecord(ISubject* subject);
    virtual void RenderUniqueValues();
    virtual void RenderClassBreaks();

    // The line from the sample's point to its serving cell, labelled with the serving level;
    // lines is replaced.
    void MakeServingLines(int messageId, std::vector<CellLineRecord>& lines);
    // The lines to the neighbours of those field indexes whose cells are drawn, in that order,
    // labelled with the serving level (servingLabel non-zero) or the neighbour's own; lines is
    // replaced.
    void MakeNeighbourLines(int messageId, const std::vector<int>& indexes, std::vector<CellLineRecord>& lines,
                            int servingLabel);

    // The row of the layer's coverage analysis; null outside the table.
    [[nodiscard]] const CoverageKind* GetKind() const noexcept { return m_pKind; }

protected:
    long ExpectedPoints(ISubject* subject) override;
    // The column road of the coverage analyses (CCoverageLayerColumns.cpp): their rule run on
    // stretches of rows at once, each point's own fields filled from what it made of the row.
    ColumnRowTest MakeColumnRowTest(const LogStreamData& columns) override;
    // Tells PointAdded of each point the rows made, and fills the own fields from those points.
    OwnColumnFills MakeOwnColumnFills(const LogStreamData& columns, const std::vector<std::uint32_t>& rows) override;
    // The rule of the layer's analysis: the point the sample makes, none when it makes none. It
    // only reads the layer, so that stretches of samples may be judged on several threads at once.
    virtual std::optional<SamplePoint> PointOfSample(const SampleReading& sample);
    // A point was added for the sample of messageId; nothing here.
    virtual void PointAdded(int messageId, const SamplePoint& point);
    // The fields after the network's own: none here.
    virtual void AddOwnFields(TableDescBuilder& table);
    // The fields of the table whose values the layer's rule computes (the value field among
    // them), in the order WriteOwnFields writes them; none here.
    virtual std::vector<CString> OwnFieldNames();
    // Writes the computed values of the record being added into those fields: here each field's
    // OwnFieldValue of the record's point.
    virtual void WriteOwnFields(std::vector<moLib::CMoField>& targets);
    // The value of the own field at place (of OwnFieldNames) for a point; null here.
    virtual moLib::AttributeValue OwnFieldValue(std::size_t place, const SamplePoint& point);
    // The column road's own field at place: for each row, the value of the point it made; by
    // OwnFieldValue here.
    virtual void AppendOwnColumn(std::size_t place, const std::vector<std::uint32_t>& rows,
                                 moLib::AttributeColumn& values);
    // The point a row made, during a load by columns.
    [[nodiscard]] const SamplePoint& ColumnPointOf(std::uint32_t row) const { return m_columnPoints[row]; }
    // The network's field names: TD-SCDMA's, LTE's, or GSM's for every other network.
    const NetworkFields& Fields();
    // The thresholds of the layer's kind for the layer's network.
    const NetCoverThresholds& Thresholds();
    // The record of the layer's point of messageId (a search of its map layer); empty when there
    // is none.
    moLib::CMoRecordset RecordOfMessage(int messageId);

    int m_bNborParamLabel = 1;
    CString m_strCaption;
    SampleIEIds m_ieIds;
    OwnFields m_ownFields;
    // The position of the sample AddRecord asks QualifiesRecord about.
    double m_dSampleLon = -255.0;
    double m_dSampleLat = -255.0;
    // What the rule made of the record being added.
    SamplePoint m_recordPoint;

private:
    const CoverageKind* m_pKind = nullptr;
    // During a load by columns: the columns the rule reads and the point each taken row made,
    // by row.
    std::unique_ptr<SampleColumns> m_pSampleColumns;
    std::vector<SamplePoint> m_columnPoints;
};
