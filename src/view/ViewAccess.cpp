#include "layers/ViewAccess.h"

#include "legend/CLegendView.h"
#include "view/CGeopane.h"

namespace ViewAccess {

LayerManagerServices& GetMapMgr(CGeopane* view)
{
    return view->GetMapMgr();
}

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

void RemoveLegendLayer(CGeopane* view, const CString& layerName)
{
    if (CLegendView* legend = view->GetLegendViewPtr())
        legend->RemoveLayer(layerName);
}

void RefreshTrackingLayer(CGeopane* view)
{
    view->RefreshTrackingLayer();
}

void RefreshMap(CGeopane* view)
{
    view->OnMapToolsRefresh();
}

}  // namespace ViewAccess
