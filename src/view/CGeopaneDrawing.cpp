// The drawing commands of the view: each leaves the current tool and makes its drawing tool
// current (exclusively), and the clear command removes every stored drawing.
#include "view/CGeopane.h"

#include "tools/CMoToolDrawEllipse.h"
#include "tools/CMoToolDrawLine.h"
#include "tools/CMoToolDrawPolygon.h"
#include "tools/CMoToolDrawRect.h"
#include "tools/CMoToolDrawText.h"
#include "view/SelectToolByCommand.h"

void CGeopane::OnMapToolsDrawLine()
{
    SelectToolByCommand<CMoToolDrawLine>(TRUE);
}

void CGeopane::OnMapToolsDrawText()
{
    SelectToolByCommand<CMoToolDrawText>(TRUE);
}

void CGeopane::OnMapToolsDrawEllipse()
{
    SelectToolByCommand<CMoToolDrawEllipse>(TRUE);
}

void CGeopane::OnMapToolsDrawRectangle()
{
    SelectToolByCommand<CMoToolDrawRect>(TRUE);
}

void CGeopane::OnMapToolsDrawPolygon()
{
    SelectToolByCommand<CMoToolDrawPolygon>(TRUE);
}

void CGeopane::OnMapToolsClearDraw()
{
    m_map.ClearDraw();
}
