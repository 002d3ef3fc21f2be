// The begin and end marks of the current stream's drive, drawn after every redraw of the tracking
// layer.
#include "view/CGeopane.h"

#include "basekit/config/CSystemConfig.h"

void CGeopane::DrawBgnEndMark(CDC* pDC)
{
    if (!g_systemConfig.GetOtherOption().bShowRouteMark)
        return;
    const CString layer = m_mapMgr.GetStreamIELayerName();
    if (layer.IsEmpty())
        return;
    float beginX = -255.0F;
    float beginY = -255.0F;
    float endX = -255.0F;
    float endY = -255.0F;
    if (!m_mapMgr.GetLayerAnchorPoint(layer, beginX, beginY) || !m_mapMgr.GetLayerEndPoint(layer, endX, endY))
        return;
    // Each mark's top-left corner stands 16 pixels left of and above its sample.
    const auto drawMark = [&](int image, float x, float y) {
        float screenX = 0.0F;
        float screenY = 0.0F;
        m_map.FromMapPoint(moLib::CMoPoint::Make(x, y), &screenX, &screenY);
        const POINT corner{static_cast<LONG>(screenX) - kRouteMarkOffset,
                           static_cast<LONG>(screenY) - kRouteMarkOffset};
        m_imageList.Draw(pDC, image, corner, ILD_NORMAL);
    };
    drawMark(0, beginX, beginY);
    drawMark(1, endX, endY);
}
