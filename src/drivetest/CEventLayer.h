#pragma once
// Test events of a stream at their positions: one point per occurrence of the layer's event (the
// parameter part of the layer's name), drawn with the event's bitmap, with lines from selected
// occurrences to their serving and neighbour cells.

#include "drivetest/NetLineRecord.h"
#include "layers/CMapLayerBase.h"

#include <vector>

class CEventLayer : public CMapLayerBase {
public:
    explicit CEventLayer(CGeopane* view);

    // Every record carrying the layer's event becomes a point.
    void InitData(ISubject* subject) override;
    // The event's bitmap on the event-name field; without the event in the project, or without
    // a bitmap, a message and the map layer's own symbol.
    void InitRender() override;
    // The stream's protocol; on a dual-protocol stream the protocol of the selected record.
    int GetProtocolType() override;
    // MessageID, "EventName" and "CUST_LABEL".
    int BuildTableDesc() override;
    // A record whose event entries name the layer's event, at a new position.
    void AddRecord(moLib::CMoRecordset& records, moLib::CMoFields& fields, ISubject* subject) override;
    void SetRecordFields(moLib::CMoFields& fields, const std::vector<CString>& names, ISubject* subject) override;
    // Follows the host's current record.
    void UpdatePosition(ISubject* subject) override;
    // The lines of the first selected point, and of every other one unless the select tool
    // picked a single point.
    int DoSelect() override;
    void ShowCellLines() override;
    void BuildServingLines(int key, std::vector<CellLineRecord>& lines) override;
    void BuildNeighbourLines(int key, std::vector<CellLineRecord>& lines) override;

    // The index (20 to 29) of the current record's event entry that names the layer's event,
    // ignoring case; FALSE when none does.
    BOOL FindEventIndex(ISubject* subject, int& index);
    // Appends one line per event point with a serving level whose serving cell is drawn on a
    // visible cell layer, from the point to the cell, valued by the level.
    void BuildFullNetLines(std::vector<NetLineRecord>& lines);

protected:
    // The value map of the event's bitmap on the field.
    void RenderEventBitmap(const char* field);

private:
    // The event entry of the record being added; -255 none.
    int m_nEventIndex = -255;
};
