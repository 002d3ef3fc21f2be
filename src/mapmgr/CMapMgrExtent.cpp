// The layer manager's extent operations: widening the map to a layer and zooming to a layer or
// to a cell.
#include "mapmgr/CMapMgr.h"

#include "afx/core/ProductCaption.h"
#include "cells/CCellLayer.h"
#include "checks/CUnilateralCellVerifyLayer.h"
#include "checks/CheckLayerNames.h"
#include "mapctl/ZoomExtent.h"
#include "molib/data/shapefile/ShapefilePaths.h"
#include "view/CGeopane.h"

void CMapMgr::ExtendExtentToLayer(CString name)
{
    moLib::CMap1Ex* map = m_pOwner->GetMapPtr();
    const moLib::CMoMapLayer layer = m_bExtendExtent ? GetMapLayer(name) : moLib::CMoMapLayer();
    moLib::CMoRectangle layerExtent = layer ? layer.GetExtent() : moLib::CMoRectangle();
    if (layerExtent) {
        // The layer comes into view with the zooms' margin: its outermost points are drawn whole.
        WidenForZoom(layerExtent);
        moLib::CMoRectangle extent;
        if (!extent.CreateDispatch("MapObjects2.Rectangle")) {
            m_pOwner->MessageBox("创建MO矩形失败！", kProductCaption, MB_ICONERROR);
            return;
        }
        const moLib::CMoRectangle current = map->GetExtent();
        extent.SetLeft(current.GetLeft());
        extent.SetRight(current.GetRight());
        extent.SetBottom(current.GetBottom());
        extent.SetTop(current.GetTop());
        TakeInExtent(extent, layerExtent);
        map->SetExtent(extent);
    }
    map->Refresh();
}

moLib::CMoRectangle CMapMgr::ZoomExtentOf(const CString& name)
{
    const moLib::CMoMapLayer layer = GetMapLayer(name);
    moLib::CMoRectangle extent = layer ? layer.GetExtent() : moLib::CMoRectangle();
    if (extent)
        WidenForZoom(extent);
    return extent;
}

void CMapMgr::ZoomToLayer(const CString& name)
{
    // A check layer shows its own cell, and the one-way neighbours their serving cells too.
    if (auto* check = dynamic_cast<CCellCheckLayer*>(GetCellCheckLayer(name))) {
        if (auto* oneWay = dynamic_cast<CUnilateralCellVerifyLayer*>(check);
            oneWay && name.Find(checks::kOneWayWord) >= 0)
            oneWay->ZoomToLayer();
        else
            ZoomToCell(name, check->GetSelectedCI(), check->GetSelectedLAC());
        return;
    }
    if (const moLib::CMoRectangle extent = ZoomExtentOf(name)) {
        m_pOwner->GetMapPtr()->SetExtent(extent);
        return;
    }
    const moLib::CMoImageLayer image = GetImageLayer(name);
    if (image.IsEmpty())
        return;
    if (!moLib::FileExists(image.GetFile().GetString())) {
        m_pOwner->MessageBox("图片已被删除!", kProductCaption, MB_ICONEXCLAMATION);
        RemoveLayerWithLegend(name);
        return;
    }
    if (const moLib::CMoRectangle extent = image.GetExtent())
        m_pOwner->GetMapPtr()->SetExtent(extent);
}

void CMapMgr::ZoomToCell(const CString& name, int ci, int lac)
{
    CCellLayer* cellLayer = FindCellLayer(ci, lac);
    ZoomToLayerWith(name, {cellLayer ? cellLayer->FindCellShape(ci, lac) : moLib::CMoShape()});
}

void CMapMgr::ZoomToLayerWith(const CString& name, const std::vector<moLib::CMoShape>& shapes)
{
    moLib::CMap1Ex* map = m_pOwner->GetMapPtr();
    const moLib::CMoMapLayer layer = GetMapLayer(name);
    if (layer.IsEmpty())
        return;
    moLib::CMoRectangle extent = layer.GetExtent();
    if (layer.GetRecords().GetCount() == 0 || !extent) {
        map->Refresh();
        return;
    }
    for (const moLib::CMoShape& shape : shapes) {
        if (!shape.IsEmpty())
            TakeInExtent(extent, shape.GetExtent());
    }
    ShowWidened(*map, extent);
}
