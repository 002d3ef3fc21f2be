#pragma once
// User-defined events of a stream at their positions: one point per record of the event (by the
// project's event id), with the record's cell identities and neighbour pairs in its table.

#include "drivetest/CEventLayer.h"

class CCustomEventLayer : public CEventLayer {
public:
    explicit CCustomEventLayer(CGeopane* view) : CEventLayer(view) {}

    void InitRender() override;
    // MessageID, "CusEName", CI, CellParameterID, UARFCN, the neighbour pairs, Longitude,
    // Latitude and "CUST_LABEL".
    int BuildTableDesc() override;
    // Every record of the event becomes a point, also at a position repeated.
    void AddRecord(moLib::CMoRecordset& records, moLib::CMoFields& fields, ISubject* subject) override;
    void SetRecordFields(moLib::CMoFields& fields, const std::vector<CString>& names, ISubject* subject) override;
};
