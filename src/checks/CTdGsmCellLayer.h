#pragma once
// What the two TD-to-GSM neighbour layers share: a table of their own ("CellName", "Protocol" 0
// for the TD cell and 1 for GSM cells, "CellGroup" as GsmChannelGroups.h names the groups,
// "CUST_LABEL"), the TD cells read from the project database in the same batch as the GSM cells
// of the layer's subject, the colours of the groups, and no lines.

#include "checks/CCellCheckLayer.h"

class CTdGsmCellLayer : public CCellCheckLayer {
public:
    explicit CTdGsmCellLayer(CGeopane* view) : CCellCheckLayer(view) {}

    int BuildTableDesc() override;
    // "CellName" as the cell layer copies it, "Protocol" and "CellGroup" of the record.
    void SetCellFields(moLib::CMoFields& fields, const std::vector<CString>& names, ISubject* record) override;
    // By "CellGroup": green TD cells, light blue co-channel, light violet adjacent-channel and
    // dark yellow other GSM cells.
    COLORREF NewLegendColour(std::size_t entry, const CString& value) override;
    void DrawItems() override {}
    void DrawItem(CCellCheckItem*) override {}
    void PrepareItems() override {}

    static constexpr const char* kGroupField = "CellGroup";

protected:
    // The TD cells of those CIs, then the subject's GSM cells, in one batch.
    void LoadTdAndGsmCells(ISubject* subject, const std::set<int>& tdCells);
    // The group of the GSM cell of the subject's current record.
    [[nodiscard]] virtual int GsmGroupOf(ISubject* record) = 0;
    // The record's CI and LAC (-255 when absent).
    void ReadCellKey(ISubject* record, int& ci, int& lac);
    // The record is one of the TD cells of the load under way.
    [[nodiscard]] bool IsTdRecord(ISubject* record) const { return record != m_pGsmCells; }

private:
    ISubject* m_pGsmCells = nullptr;
};
