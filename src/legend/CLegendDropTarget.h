#pragma once
// The legend tree's drop target: the host's data records (shown on this map window as layers) and
// a legend group dragged within the same legend (moved to the target group's drawing position).

#include "afx/transfer/COleDropTarget.h"

class CLegend;
struct LegendDropRecord;

class CLegendDropTarget : public COleDropTarget {
    DECLARE_DYNAMIC(CLegendDropTarget)
public:
    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    // FALSE when the data are not a well-formed block of the host's records, or a record ended
    // the drop at one of its checks (records before it stay shown).
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;

private:
    static void MoveDraggedLayer(CLegend& legend, CPoint point);
    // Shows one record as a layer; FALSE when one of its checks ends the drop.
    static BOOL ShowRecord(CLegend& legend, const LegendDropRecord& record);
};
