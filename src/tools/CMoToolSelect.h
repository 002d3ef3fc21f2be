#pragma once
// The select tool, the default tool of a map window: a left click (point mode), a tracked circle,
// rectangle or polygon selects features of the visible, selectable vector layers. It keeps at most
// one selection per layer, a recordset under the layer's name, which the view highlights and walks
// with the keys and the layer manager reads, replaces and clears.

#include "mapctl/CMoToolEx.h"
#include "mapmgr/LayerSelections.h"
#include "molib/data/wrappers/CMoMapLayer.h"
#include "molib/data/wrappers/CMoRecordset.h"
#include "molib/geometry/CMoShape.h"
#include "molib/symbols/CMoSymbol.h"

#include <map>

class CMoToolSelect : public moLib::CMoToolEx, public LayerSelections {
public:
    enum SelectMode { kPoint = 0, kCircle = 1, kRectangle = 2, kPolygon = 3 };

    // Mode point, no selections, a red fill symbol for the highlight (left empty, without a
    // message, when it cannot be made).
    CMoToolSelect();

    CString GetToolName() override;
    // Left button only: drops every selection, then selects with the click or the tracked shape of
    // the mode. A shape of no size (a circle or rectangle without width, a polygon without area)
    // selects nothing.
    void OnMouseDownInMap(short button, short shift, long x, long y) override;
    // Drops every selection and the last shapes as well as the base's interaction state.
    void Reset() override;

    [[nodiscard]] int GetSelectMode() const noexcept { return m_nSelectMode; }
    void SetSelectMode(int mode) noexcept { m_nSelectMode = mode; }

    // Point mode only: Reset, then the features of layer with exactly shape become its selection
    // and are returned. Other modes select nothing and return an empty recordset.
    moLib::CMoRecordset SelectByShape(moLib::CMoMapLayer& layer, const moLib::CMoShape& shape);

    // The layer's selection, with the select mode in mode; empty, mode untouched, when the layer
    // has none.
    [[nodiscard]] moLib::CMoRecordset GetSelection(const CString& layerName, int* mode) const override;
    // Keeps a recordset that is not empty and not at its end as the layer's selection (1);
    // anything else changes nothing (0).
    int SetSelection(const CString& layerName, const moLib::CMoRecordset& records) override;
    void ClearSelection(const CString& layerName) override;
    // Of the selected layers, the one last in the map's order (largest index); "" when none.
    [[nodiscard]] CString GetSelectedLayerName() const;

    [[nodiscard]] const moLib::CMoSymbol& GetSymbol() const noexcept { return m_symbol; }
    [[nodiscard]] const std::map<CString, moLib::CMoRecordset>& GetSelections() const noexcept { return m_selections; }

    // The layer's stored setting marks it selectable, respectively visible; no setting: neither.
    [[nodiscard]] static BOOL IsLayerSelectable(const CString& layerName);
    [[nodiscard]] static BOOL IsLayerVisible(const CString& layerName);

    static CString ToolName();
    static moLib::CMoToolEx* CreateTool();

private:
    // Every visible, selectable vector layer of the map, top first, searched with shape.
    void SelectInLayers(const moLib::CMoShape& shape);
    void SelectInLayer(moLib::CMoMapLayer& layer, const moLib::CMoShape& shape);
    // Point mode: the feature found last in the layer's record order under the point.
    [[nodiscard]] moLib::CMoRecordset PointHit(moLib::CMoMapLayer& layer, const moLib::CMoShape& point) const;

    int m_nSelectMode = kPoint;
    moLib::CMoSymbol m_symbol;
    // The last click or tracked shape (kept for the overlays).
    moLib::CMoShape m_lastShape;
    std::map<CString, moLib::CMoRecordset> m_selections;
};
