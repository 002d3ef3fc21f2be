/*
 * Passes calls on to the view through free functions, so that their callers can hold a CGeopane
 * pointer without including the class. Apart from AsWindow, which just converts the pointer, the
 * functions dereference view untested, so it must point to a live view. The legend and the frame
 * may be absent, and the steps that need them are then skipped.
 */
#include "layers/ViewAccess.h"

#include "afx/frames/CFrameWnd.h"
#include "legend/CLegendView.h"
#include "view/CGeopane.h"
#include "view/MapCommandIds.h"
#include "view/MapFrameServices.h"

namespace ViewAccess {

LayerManagerServices& GetMapMgr(CGeopane* view)
{
    return view->GetMapMgr();
}

// The conversion to the base class needs the full class definition, which a caller with a mere
// forward declaration lacks.
CWnd* AsWindow(CGeopane* view)
{
    return view;
}

moLib::CMap1Ex* GetMapPtr(CGeopane* view)
{
    return view->GetMapPtr();
}

CWnd* GetMapWnd(CGeopane* view)
{
    return view->GetMapWnd();
}

IServiceManager* GetSevMgrPtr(CGeopane* view)
{
    return view->GetSevMgrPtr();
}

CZoneLayer* GetZoneLayer(CGeopane* view)
{
    return view->GetZoneLayer();
}

CDocument* GetDocument(CGeopane* view)
{
    return view->GetDocument();
}

char GetScene(CGeopane* view)
{
    return view->GetScene();
}

int MessageBox(CGeopane* view, LPCTSTR text, LPCTSTR caption, UINT type)
{
    return view->MessageBox(text, caption, type);
}

void UpdateLegend(CGeopane* view, const CString& layerName)
{
    view->UpdateLegend(layerName);
}

void UpdateLegend(CGeopane* view)
{
    view->UpdateLegend();
}

void RemoveLegendLayer(CGeopane* view, const CString& layerName)
{
    if (CLegendView* legend = view->GetLegendViewPtr())
        legend->RemoveLayer(layerName);
}

void SetLegendCheck(CGeopane* view, const CString& layerName, BOOL check)
{
    if (CLegendView* legend = view->GetLegendViewPtr())
        legend->SetLayerCheck(layerName, check);
}

void SelectArrowTool(CGeopane* view)
{
    view->OnMapToolsArrow();
    // The frame keeps its own record of the current tool, so it is set along with the view's tool.
    if (auto* frame = dynamic_cast<MapFrameServices*>(view->GetParentFrame()))
        frame->SetCurToolID(kCmdMapToolsArrow);
}

void RefreshTrackingLayer(CGeopane* view)
{
    view->RefreshTrackingLayer();
}

void MoveZoneLayerToTop(CGeopane* view)
{
    view->MoveZoneLayerToTop();
}

void RefreshMap(CGeopane* view)
{
    view->OnMapToolsRefresh();
}

}  // namespace ViewAccess
