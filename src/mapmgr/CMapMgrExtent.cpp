// The layer manager's extent operations: widening the map to a layer and zooming to a layer or
// to a cell.
#include "mapmgr/CMapMgr.h"

#include "afx/core/ProductCaption.h"
#include "cells/CCellLayer.h"
#include "checks/CUnilateralCellVerifyLayer.h"
#include "checks/CheckLayerNames.h"
#include "layers/ViewAccess.h"
#include "mapctl/CMap1Ex.h"
#include "mapctl/ZoomExtent.h"
#include "molib/data/shapefile/ShapefilePaths.h"

namespace {

// A new rectangle of the view's size centred on the centre of target; empty, after the message,
// when the rectangle cannot be made.
moLib::CMoRectangle ViewCentredOn(CWnd& owner, const moLib::CMoRectangle& view, const moLib::CMoRectangle& target)
{
    moLib::CMoRectangle centred;
    if (!centred.CreateDispatch("MapObjects2.Rectangle")) {
        owner.MessageBox("创建MO矩形失败！", kProductCaption, MB_ICONERROR);
        return centred;
    }
    const double x = (target.GetLeft() + target.GetRight()) / 2.0;
    const double y = (target.GetBottom() + target.GetTop()) / 2.0;
    centred.SetLeft(x - view.GetWidth() / 2.0);
    centred.SetRight(x + view.GetWidth() / 2.0);
    centred.SetBottom(y - view.GetHeight() / 2.0);
    centred.SetTop(y + view.GetHeight() / 2.0);
    return centred;
}

}  // namespace

void CMapMgr::ExtendExtentToLayer(CString name)
{
    moLib::CMap1Ex* map = ViewAccess::GetMapPtr(m_pOwner);
    if (!m_bExtendExtent) {
        map->Refresh();
        return;
    }
    // The view keeps its size and moves to the layer: a vector layer's features with the zooms'
    // margin (even on every side, so the layer's centre stays) are taken in whole, a picture is
    // only centred.
    if (const moLib::CMoRectangle features = ZoomExtentOf(name)) {
        moLib::CMoRectangle extent = ViewCentredOn(*ViewAccess::AsWindow(m_pOwner), map->GetExtent(), features);
        if (!extent)
            return;
        TakeInExtent(extent, features);
        map->SetExtent(extent);
    }
    else if (const moLib::CMoRectangle picture = PictureExtentOf(name)) {
        const moLib::CMoRectangle extent = ViewCentredOn(*ViewAccess::AsWindow(m_pOwner), map->GetExtent(), picture);
        if (!extent)
            return;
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

moLib::CMoRectangle CMapMgr::PictureExtentOf(const CString& name)
{
    const moLib::CMoImageLayer image = GetImageLayer(name);
    if (image.IsEmpty())
        return moLib::CMoRectangle();
    if (!moLib::FileExists(image.GetFile().GetString())) {
        ViewAccess::MessageBox(m_pOwner, "图片已被删除!", kProductCaption, MB_ICONEXCLAMATION);
        RemoveLayerWithLegend(name);
        return moLib::CMoRectangle();
    }
    return image.GetExtent();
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
    if (const moLib::CMoRectangle extent = ZoomExtentOf(name))
        ViewAccess::GetMapPtr(m_pOwner)->SetExtent(extent);
    else if (const moLib::CMoRectangle picture = PictureExtentOf(name))
        ViewAccess::GetMapPtr(m_pOwner)->SetExtent(picture);
}

void CMapMgr::ZoomToCell(const CString& name, int ci, int lac)
{
    CCellLayer* cellLayer = FindCellLayer(ci, lac);
    ZoomToLayerWith(name, {cellLayer ? cellLayer->FindCellShape(ci, lac) : moLib::CMoShape()});
}

void CMapMgr::ZoomToLayerWith(const CString& name, const std::vector<moLib::CMoShape>& shapes)
{
    moLib::CMap1Ex* map = ViewAccess::GetMapPtr(m_pOwner);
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
