#pragma once
// "ToolMeasureMileage": a left click on a sample of a drive-test layer, then on another sample of
// the same layer, measures the route through every sample between the two in message-id order, in
// metres. Each further click measures on from the previous clicked sample; a click on another
// layer starts anew there; a right click forgets the measurement. The view draws the route line,
// its two ends and the total.

#include "afx/core/CString.h"
#include "mapctl/CMoToolEx.h"
#include "molib/geometry/CMoLine.h"
#include "molib/geometry/CMoPoint.h"
#include "molib/symbols/CMoSymbol.h"
#include "molib/symbols/CMoTextSymbol.h"

class CMapMgr;

class CMoToolMeasureMileage : public moLib::CMoToolEx {
public:
    // An object that cannot be made is shown and thrown (const char*); the tool is then not made.
    CMoToolMeasureMileage();

    CString GetToolName() override;
    void OnMouseDownInMap(short button, short shift, long x, long y) override;
    // The cross.
    void SetCursor() override;
    // Forgets the layer, the route, its ends and the total; the next click is a first click.
    void Reset() override;

    // The layer manager whose drive-test layers are measured (not owned).
    void SetMapMgr(CMapMgr* mapMgr) noexcept { m_pMapMgr = mapMgr; }

    // The name of the first visible, selectable drive-test vector layer (in map order) with a
    // sample within 1.25 % of the extent's width of point, and that sample's message id in key;
    // empty, key untouched, when there is none. The layers' stored drawing order is left alone.
    CString FindSampleAtPoint(const moLib::CMoPoint& point, int& key) const;

    [[nodiscard]] const CString& GetLayerName() const noexcept { return m_strLayerName; }
    [[nodiscard]] double GetTotal() const noexcept { return m_dTotal; }
    // At most one part: the samples of the last measurement.
    [[nodiscard]] const moLib::CMoLine& GetLine() const noexcept { return m_line; }
    [[nodiscard]] const moLib::CMoPoint& GetStartPoint() const noexcept { return m_startPoint; }
    [[nodiscard]] const moLib::CMoPoint& GetEndPoint() const noexcept { return m_endPoint; }
    [[nodiscard]] const moLib::CMoSymbol& GetLineSymbol() const noexcept { return m_lineSymbol; }
    [[nodiscard]] const moLib::CMoSymbol& GetPointSymbol() const noexcept { return m_pointSymbol; }
    [[nodiscard]] const moLib::CMoTextSymbol& GetTextSymbol() const noexcept { return m_textSymbol; }

    static constexpr int kNoKey = -255;
    static CString ToolName();
    static moLib::CMoToolEx* CreateTool();

private:
    // The route of the samples from the last key to key on the measured layer.
    void Measure(int key);

    CString m_strLayerName;
    double m_dTotal = 0.0;
    moLib::CMoLine m_line;
    moLib::CMoSymbol m_lineSymbol;
    moLib::CMoSymbol m_pointSymbol;
    moLib::CMoTextSymbol m_textSymbol;
    moLib::CMoPoint m_startPoint;
    moLib::CMoPoint m_endPoint;
    CMapMgr* m_pMapMgr = nullptr;
    int m_nLastKey = kNoKey;
    bool m_bAwaitFirst = true;
};
