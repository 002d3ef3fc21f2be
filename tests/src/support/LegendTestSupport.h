#pragma once
// The legend of a real map window over sample layers registered in its layer manager, each with
// a stored setting; texts of a group's items read back as the tree holds them.

#include "MapMgrTestSupport.h"
#include "afx/dialogs/DialogTesting.h"
#include "basekit/config/CSystemConfig.h"
#include "basekit/naming/LayerName.h"
#include "basekit/project/CMapLayerSetting.h"
#include "legend/CLegend.h"
#include "legend/CLegendView.h"

#include <string>
#include <vector>

class LegendTest : public MapMgrTest {
protected:
    void SetUp() override
    {
        MapMgrTest::SetUp();
        savedStatMethod = g_systemConfig.GetMapStatMethod();
        g_systemConfig.SetMapStatMethod(3);
        ASSERT_NE(view->GetLegendViewPtr(), nullptr);
    }
    void TearDown() override
    {
        g_systemConfig.SetMapStatMethod(savedStatMethod);
        afx::testing::SetModalDriver(nullptr);
        MapMgrTest::TearDown();
    }

    CLegend& Legend() { return view->GetLegendViewPtr()->m_wndLegend; }
    CString Title() { return Legend().GetMapName(); }
    // A stream layer's name in this window.
    CString StreamLayerName(const char* param, int type, const char* stream = "UE1")
    {
        return ConstructLayerName(Title(), stream, param, type);
    }

    // A layer of class Layer registered under type, with its default setting made to render by
    // renderType through the colour field (or the size field when by size), points with
    // the given PCCPCH_RSCP values and, when given, colour table entries.
    template <class Layer = SampleLayer>
    Layer* AddStyledLayer(const CString& name, MapLayerTypeEnum type, RenderTypeEnum renderType, const char* field,
                          const std::vector<const char*>& rscp = {}, const std::vector<LegendEntry>& colours = {})
    {
        Layer* layer = AddLayer<Layer>(name, type);
        if (!layer)
            return nullptr;
        std::vector<TableSubject::Record> records;
        for (const char* value : rscp)
            records.push_back({static_cast<int>(records.size()) + 1,
                               {{"Longitude", std::to_string(116.0 + 0.001 * records.size())},
                                {"Latitude", "39.9"},
                                {"PCCPCH_RSCP", value},
                                {"CellName", value}}});
        TableSubject subject(std::move(records));
        layer->InitData(&subject);
        layer->m_vecColorLegend = colours;
        Manager().EnsureLayerSetting(name, type);
        CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(name);
        if (!setting)
            return nullptr;
        setting->SetRenderType(renderType);
        if (renderType == RENDER_BY_SIZE)
            setting->SetSizeRenderName(field);
        else
            setting->SetColorRenderName(field);
        return layer;
    }

    // The texts of a group: its root first, then its class items.
    std::vector<std::string> GroupTexts(const CString& name)
    {
        std::vector<std::string> texts;
        HTREEITEM root = Legend().FindLayerItem(name);
        if (!root)
            return texts;
        texts.push_back(Legend().GetItemText(root).GetString());
        for (HTREEITEM child = Legend().GetChildItem(root); child; child = Legend().GetNextSiblingItem(child))
            texts.push_back(Legend().GetItemText(child).GetString());
        return texts;
    }

    std::string RootText(const CString& name, const char* suffix)
    {
        std::string text = LayerToLegend(name, Title()).GetString();
        return text + "(" + suffix + ")";
    }

    int savedStatMethod = 0;
};
