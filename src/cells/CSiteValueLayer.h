#pragma once
// One point per record of its subject, at the record's position, with the site name; every point
// is drawn with one black marker, and the layer's setting labels them.

#include "layers/CMapLayerBase.h"

class CSiteValueLayer : public CMapLayerBase {
public:
    explicit CSiteValueLayer(CGeopane* view);

    // "SiteName" and "CUST_LABEL", both text, over points.
    int BuildTableDesc() override;
    // Rebuilds every point from the subject.
    void InitData(ISubject* subject) override;
    // The setting's render type and fields, then the colouring it asks for.
    void InitRender() override;
    // Every point with the same marker: character 35 of "ESRI Geometric Symbols", black, size 4.
    void RenderByColor() override;

    // The point of the subject's current record, unless its position is unusable.
    virtual void AddSiteRecord(moLib::CMoRecordset& records, moLib::CMoFields& fields, ISubject* record);
    // The record's values into the new point's columns, by the IE kind of each column.
    virtual void SetSiteFields(moLib::CMoFields& fields, const std::vector<CString>& names, ISubject* record);
    // The point at the position moved by the layer's offset; throws "创建点失败" when none can be made.
    virtual void CreatePointShape(moLib::CMoFields& fields, ISubject* record, double lon, double lat);
    // A field of a query subject's current record; nonzero when it was read.
    virtual int GetRecordDouble(ISubject* record, const CString& name, double& value);
    virtual int GetRecordString(ISubject* record, const CString& name, CString& value);

protected:
    // The base's column reads go to the record's own readers.
    int GetFieldDouble(ISubject* subject, const CString& name, double& value) override;
    int GetFieldText(ISubject* subject, const CString& name, CString& value) override;
};
