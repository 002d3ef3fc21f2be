// The drawing commands of the view: each makes its drawing tool current (exclusively), and the
// clear command removes every stored drawing.
#include "view/CGeopane.h"

#include "tools/CMoToolDrawEllipse.h"
#include "tools/CMoToolDrawLine.h"
#include "tools/CMoToolDrawPolygon.h"
#include "tools/CMoToolDrawRect.h"
#include "tools/CMoToolDrawText.h"
#include "tools/CMoToolManager.h"

namespace {
template <class Tool>
void SelectDrawTool(moLib::CMap1Ex& map)
{
    map.GetToolManager()->SelectTool(static_cast<Tool*>(nullptr), TRUE);
}
}  // namespace

void CGeopane::OnMapToolsDrawLine() { SelectDrawTool<CMoToolDrawLine>(m_map); }

void CGeopane::OnMapToolsDrawText() { SelectDrawTool<CMoToolDrawText>(m_map); }

void CGeopane::OnMapToolsDrawEllipse() { SelectDrawTool<CMoToolDrawEllipse>(m_map); }

void CGeopane::OnMapToolsDrawRectangle() { SelectDrawTool<CMoToolDrawRect>(m_map); }

void CGeopane::OnMapToolsDrawPolygon() { SelectDrawTool<CMoToolDrawPolygon>(m_map); }

void CGeopane::OnMapToolsClearDraw() { m_map.ClearDraw(); }
