#pragma once
// What the two TD-to-GSM neighbour layers share: a table of their own ("CellName", "Protocol" 0
// for the TD cell and 1 for GSM cells, "CellGroup" as GsmChannelGroups.h names the groups,
// "CUST_LABEL"), the TD cells read from the project database in the same batch as the GSM cells
// of the layer's subject, the colours of the groups, and no lines.

#include "cells/CellRowSet.h"
#include "checks/CCellCheckLayer.h"

#include <utility>

class CTdGsmCellLayer : public CCellCheckLayer {
public:
    explicit CTdGsmCellLayer(CGeopane* view) : CCellCheckLayer(view) {}

    int BuildTableDesc() override;
    // "Protocol" and "CellGroup" of each row ("CellName" is the cell layer's).
    RowNumbers OwnFieldNumbers(const CString& name, const CellRowSet& rows) override;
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
    // The group of a GSM cell of the load, by its CI and LAC; asked on several threads at once.
    [[nodiscard]] virtual int GsmGroupOf(int ci, int lac) const = 0;
    // The CI and LAC of a row (in those columns; -255 when absent).
    static std::pair<int, int> KeyAt(const CellRowSet& rows, std::size_t row, int ciColumn, int lacColumn);
    static std::pair<int, int> KeyAt(const CellRowSet& rows, std::size_t row);
    // The subject's records (the row's) are TD cells of the load under way.
    [[nodiscard]] bool IsTdRecord(ISubject* subject) const { return subject != m_pGsmCells; }
    [[nodiscard]] bool IsTdRow(const CellRowSet& rows, std::size_t row) const
    {
        return IsTdRecord(rows.SubjectOf(row));
    }

private:
    ISubject* m_pGsmCells = nullptr;
};
