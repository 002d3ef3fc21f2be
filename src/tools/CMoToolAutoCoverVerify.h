#pragma once
// The tool that verifies automatic coverage problems: picks a problem segment of the automatic
// coverage layers and keeps its shape for the view to draw.

#include "afx/gdi/CDC.h"
#include "molib/geometry/CMoShape.h"
#include "molib/symbols/CMoSymbol.h"
#include "tools/CMoToolEx.h"

// Not built yet: picking and drawing segments come with the automatic coverage layers; the mouse
// does nothing and no segment is ever selected.
class CMoToolAutoCoverVerify : public moLib::CMoToolEx {
public:
    // Each symbol is set up only when it could be made; an empty one stays empty.
    CMoToolAutoCoverVerify();

    CString GetToolName() override;
    // The cross.
    void SetCursor() override;

    // A new wrapper of the selected problem segment's shape; empty when none is selected.
    [[nodiscard]] moLib::CMoShape GetSelectedShape() const { return m_selectedShape; }
    // Not built yet: comes with the automatic coverage layers; draws nothing.
    void DrawSelection(CDC* pDC);

    [[nodiscard]] const moLib::CMoSymbol& GetPointSymbol() const noexcept { return m_pointSymbol; }
    [[nodiscard]] const moLib::CMoSymbol& GetLineSymbol() const noexcept { return m_lineSymbol; }
    [[nodiscard]] const moLib::CMoSymbol& GetFillSymbol() const noexcept { return m_fillSymbol; }

    static CString ToolName();
    static moLib::CMoToolEx* CreateTool();

private:
    int m_nSelected = 0;
    moLib::CMoSymbol m_pointSymbol;
    moLib::CMoSymbol m_lineSymbol;
    moLib::CMoSymbol m_fillSymbol;
    moLib::CMoShape m_selectedShape;
};
