#pragma once
// What the legend and the layer control dialog ask of the map view they list the layers of: its
// layer manager, map control and host services, its legend pane, the map files and drive routes
// dropped on the legend, and the layer moves and map opening their commands start. The view
// (view/CGeopane) implements it, so that the legend stands below the view without including it;
// CGeopane says what each does.

#include "afx/core/CString.h"
#include "afx/core/Types.h"

#include <vector>

class CLegendView;
class CMapMgr;
class IDataStream;
class IServiceManager;
namespace moLib {
class CMap1Ex;
}

class LegendMapView {
public:
    virtual CMapMgr& GetMapMgr() = 0;
    virtual moLib::CMap1Ex* GetMapPtr() = 0;
    [[nodiscard]] virtual IServiceManager* GetSevMgrPtr() const = 0;
    [[nodiscard]] virtual CLegendView* GetLegendViewPtr() const = 0;
    virtual std::vector<CString> OpenMap(std::vector<CString> files, int toBottom,
                                         std::vector<CString>* nameTaken = nullptr) = 0;
    virtual BOOL CreateRouteLayer(CString pointPath, CString linePath) = 0;
    virtual bool CalculateRoute(IDataStream* stream) = 0;
    virtual void OffsetLayerByTool(CString layer) = 0;
    virtual void OnMapToolsOpenMap() = 0;

protected:
    ~LegendMapView() = default;
};
