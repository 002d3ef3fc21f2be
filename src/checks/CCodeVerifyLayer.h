#pragma once
// Base of the code separation verifications of one chosen cell (types 28, 29, 32, 34): the chosen
// cell (主/副 0) and every cell that reuses its channel and code (1), a line from each to the
// chosen cell with its distance, red when closer than the isolation distance (the detailed label
// style only), and two circles around the chosen cell of the two isolation distances, which are
// read at every drawing.
//
// The subject's records name the other cells by "CI2" in the pair form the project's relations
// give, else by "CI1" (CCodeQueryLayer.h).

#include "checks/CCellCheckLayer.h"
#include "checks/CodeSeparation.h"
#include "molib/geometry/CMoRectangle.h"

#include <set>

class CCodeVerifyItem : public CCellCheckItem {
public:
    using CCellCheckItem::CCellCheckItem;

    int m_nOtherCI = -255;
    // IDBMapper::GetCellRelationType of (chosen cell, other cell).
    int m_nRelationType = 0;
};

class CCodeVerifyLayer : public CCellCheckLayer {
public:
    CCodeVerifyLayer(CGeopane* view, checks::CodeReuse reuse);

    // The chosen cell and the other cells of the subject, from the project database; the extent
    // of the check is worked out here, from the chosen cell's position.
    void InitData(ISubject* subject) override;
    // "CellName", "CI", the CellSynIndex field, "主/副", "CUST_LABEL".
    int BuildTableDesc() override;
    void DrawItem(CCellCheckItem* item) override;
    // The distances again; one item per other cell a visible cell layer holds.
    void PrepareItems() override;

    // The chosen cell's position with the larger isolation distance around it, as of the last
    // load; empty when the chosen cell has no position.
    [[nodiscard]] moLib::CMoRectangle GetCheckExtent() const { return m_checkExtent; }
    [[nodiscard]] const checks::IsolationDistances& GetDistances() const { return m_distances; }

private:
    // The CIs of the other cells of the subject's records.
    [[nodiscard]] std::set<int> OtherCells(ISubject* subject);
    void SetPairFlags(CCodeVerifyItem& item);

    checks::CodeReuse m_reuse;
    double m_dSelX = -255.0;
    double m_dSelY = -255.0;
    checks::IsolationDistances m_distances;
    bool m_bDrawCircles = false;
    bool m_bPairRecords = false;
    CString m_strSynField;
    std::set<int> m_setOtherCI;
    moLib::CMoRectangle m_checkExtent;
};
