#pragma once
// The layer manager of a real map window with sample layers: layers registered in the window's own
// manager under a layer type, a manager whose factory makes sample layers, named test tools and
// point features.

#include "LayerTestSupport.h"
#include "ToolNameLiteral.h"
#include "basekit/project/CMapLayerSetting.h"
#include "basekit/project/CProject.h"
#include "mapctl/CMap1Ex.h"
#include "mapctl/CMoToolEx.h"
#include "mapmgr/CMapMgr.h"
#include "mapmgr/LayerFactory.h"
#include "molib/geometry/CMoRectangle.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A manager over the same view whose factory makes a sample layer for every type that has a class.
class SampleFactoryMgr : public CMapMgr {
public:
    explicit SampleFactoryMgr(CGeopane* view) : CMapMgr(view), m_pView(view) {}

protected:
    std::unique_ptr<CMapLayerBase> MakeLayerObject(MapLayerTypeEnum type) override
    {
        return CreateLayerObject(type, m_pView) ? std::make_unique<SampleLayer>(m_pView) : nullptr;
    }

private:
    CGeopane* m_pView;
};

// A tool that does nothing but bear its name, so that the manager sees it as current.
template <ToolNameLiteral Name>
class NamedTool : public moLib::CMoToolEx {
public:
    CString GetToolName() override { return ToolName(); }
    static CString ToolName() { return CString(Name.chars); }
    static moLib::CMoToolEx* CreateTool() { return new NamedTool; }
};

class MapMgrTest : public LayerWindowTest {
protected:
    CMapMgr& Manager() { return view->GetMapMgr(); }

    // A new layer of class Layer on the map, registered in the window's manager under type.
    template <class Layer = SampleLayer>
    Layer* AddLayer(const CString& name, MapLayerTypeEnum type)
    {
        auto layer = std::make_unique<Layer>(view);
        if (!layer->SetLayerPathInMapFolder(name) || !layer->CreateMapLayer())
            return nullptr;
        Layer* added = layer.get();
        Manager().RegisterLayer(name, std::move(layer), type);
        return added;
    }

    // The map shows all of the rectangle (the control widens an extent to its own proportions).
    bool MapShows(const moLib::CMoRectangle& rect)
    {
        const moLib::CMoRectangle shown = view->GetMapPtr()->GetExtent();
        return shown.GetLeft() <= rect.GetLeft() && shown.GetBottom() <= rect.GetBottom() &&
               shown.GetRight() >= rect.GetRight() && shown.GetTop() >= rect.GetTop();
    }

    // A drive-test layer of one point feature per (lon, lat), visible and selectable, drawn at
    // stored index 7.
    SampleLayer* PointLayer(const CString& name, const std::vector<std::pair<const char*, const char*>>& points)
    {
        SampleLayer* layer = AddLayer(name, MapLayerIE);
        if (!layer)
            return nullptr;
        AddPoints(layer, points);
        CMapLayerSetting setting(name, MapLayerIE);
        setting.SetLayerVisibility(1);
        setting.SetLayerSelected(1);
        setting.SetLayerIndex(7);
        g_project->AddMapLayerSetting(setting);
        return layer;
    }

    // One point feature per (lon, lat), with message ids from 1.
    static void AddPoints(CMapLayerBase* layer, const std::vector<std::pair<const char*, const char*>>& points)
    {
        std::vector<TableSubject::Record> records;
        for (const auto& [lon, lat] : points)
            records.push_back({static_cast<int>(records.size()) + 1, {{"Longitude", lon}, {"Latitude", lat}}});
        TableSubject subject(std::move(records));
        layer->InitData(&subject);
    }
};
