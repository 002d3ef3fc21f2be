#pragma once
// The select tool, the default tool of a map window: it keeps at most one selection per layer, a
// recordset under the layer's name, which the layer manager reads, replaces and clears.

#include "molib/data/wrappers/CMoRecordset.h"
#include "tools/CMoToolEx.h"

#include <map>

// Not built yet: selecting by click, circle, rectangle and polygon and the highlight come with the
// select tool; selections change only through SetSelection, ClearSelection and Reset.
class CMoToolSelect : public moLib::CMoToolEx {
public:
    CMoToolSelect() = default;

    CString GetToolName() override;
    // Drops every selection as well as the base's interaction state.
    void Reset() override;

    // 0 point, 1 circle, 2 rectangle, 3 polygon.
    [[nodiscard]] int GetSelectMode() const noexcept { return m_nSelectMode; }
    void SetSelectMode(int mode) noexcept { m_nSelectMode = mode; }

    // The layer's selection, with the select mode in mode; empty, mode untouched, when the layer
    // has none.
    [[nodiscard]] moLib::CMoRecordset GetSelection(const CString& layerName, int* mode) const;
    // Keeps a recordset that is not empty and not at its end as the layer's selection (1);
    // anything else changes nothing (0).
    int SetSelection(const CString& layerName, const moLib::CMoRecordset& records);
    void ClearSelection(const CString& layerName);

    static CString ToolName();
    static moLib::CMoToolEx* CreateTool();

private:
    int m_nSelectMode = 0;
    std::map<CString, moLib::CMoRecordset> m_selections;
};
