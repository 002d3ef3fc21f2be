// The layer manager's extent operations: widening the map to a layer and zooming to a layer or
// to a cell.
#include "layers/CMapMgr.h"

#include "afx/core/ProductCaption.h"
#include "cells/CCellLayer.h"
#include "molib/data/shapefile/ShapefilePaths.h"
#include "view/CGeopane.h"

#include <algorithm>

namespace {

// Margin of the zooms: a tenth of the larger side.
constexpr double kZoomMargin = 0.1;
// The smallest side of a zoom, in degrees (about 100 m): a layer of one point or one small cell
// is shown with its surroundings, never as an extent without size.
constexpr double kMinZoomSide = 0.001;

void WidenByMargin(moLib::CMoRectangle& extent)
{
    const double margin = kZoomMargin * std::max(extent.GetWidth(), extent.GetHeight());
    extent.Inset(-margin, -margin);
    extent.Inset(-std::max(0.0, kMinZoomSide - extent.GetWidth()) / 2, -std::max(0.0, kMinZoomSide - extent.GetHeight()) / 2);
}

// Both rectangles' sides taken outwards into target.
void TakeIn(moLib::CMoRectangle& target, const moLib::CMoRectangle& other)
{
    target.SetLeft(std::min(target.GetLeft(), other.GetLeft()));
    target.SetRight(std::max(target.GetRight(), other.GetRight()));
    target.SetBottom(std::min(target.GetBottom(), other.GetBottom()));
    target.SetTop(std::max(target.GetTop(), other.GetTop()));
}

} // namespace

void CMapMgr::ExtendExtentToLayer(CString name)
{
    moLib::CMap1Ex* map = m_pOwner->GetMapPtr();
    const moLib::CMoMapLayer layer = m_bExtendExtent ? GetMapLayer(name) : moLib::CMoMapLayer();
    const moLib::CMoRectangle layerExtent = layer ? layer.GetExtent() : moLib::CMoRectangle();
    if (layerExtent) {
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
        TakeIn(extent, layerExtent);
        map->SetExtent(extent);
    }
    map->Refresh();
}

moLib::CMoRectangle CMapMgr::ZoomExtentOf(const CString& name)
{
    const moLib::CMoMapLayer layer = GetMapLayer(name);
    moLib::CMoRectangle extent = layer ? layer.GetExtent() : moLib::CMoRectangle();
    if (extent)
        WidenByMargin(extent);
    return extent;
}

void CMapMgr::ZoomToLayer(const CString& name)
{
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
    moLib::CMap1Ex* map = m_pOwner->GetMapPtr();
    const moLib::CMoMapLayer layer = GetMapLayer(name);
    if (layer.IsEmpty())
        return;
    moLib::CMoRectangle extent = layer.GetExtent();
    if (layer.GetRecords().GetCount() == 0 || !extent) {
        map->Refresh();
        return;
    }
    if (CCellLayer* cellLayer = FindCellLayer(ci, lac)) {
        if (const moLib::CMoShape shape = cellLayer->FindCellShape(ci, lac); !shape.IsEmpty())
            TakeIn(extent, shape.GetExtent());
    }
    WidenByMargin(extent);
    if (const moLib::CMoRectangle full = map->GetFullExtent())
        map->SetFullExtent(full);
    else
        map->Refresh();
    map->SetExtent(extent);
}
