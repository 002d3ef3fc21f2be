// The IE layer's renderers: class breaks from the IE's classes or unique values from the values on
// the layer, by colour or by size, with the legend tables of the unique values.
#include "drivetest/CIELayer.h"

#include "basekit/project/CIEItem.h"
#include "layers/PointClassRender.h"

void CIELayer::RenderByColor()
{
    if (m_nRenderMode == IE_VALUE_UNIQUE)
        RenderUniqueValuesByColor();
    else if (m_nRenderMode == IE_VALUE_CLASS_BREAKS)
        RenderClassBreaksByColor();
}

void CIELayer::RenderBySize()
{
    if (m_nRenderMode == IE_VALUE_UNIQUE)
        RenderUniqueValuesBySize();
    else if (m_nRenderMode == IE_VALUE_CLASS_BREAKS)
        RenderClassBreaksBySize();
}

void CIELayer::RenderClassBreaksByColor()
{
    RenderClassBreaks(true);
}

void CIELayer::RenderClassBreaksBySize()
{
    RenderClassBreaks(false);
}

void CIELayer::RenderUniqueValuesByColor()
{
    RenderUniqueValues(true);
}

void CIELayer::RenderUniqueValuesBySize()
{
    RenderUniqueValues(false);
}

void CIELayer::RenderClassBreaks(bool byColor)
{
    const PointClassRequest request{GetMapLayer(), byColor ? m_strValueField : m_strSecondField, m_strLayerName,
                                    byColor};
    if (const char* failure =
            RenderPointClassBreaks(request, GetLayerParam(), byColor ? kClassBreakTexts : kPlainClassBreakTexts))
        ShowError(failure);
}

void CIELayer::RenderUniqueValues(bool byColor)
{
    const PointClassRequest request{GetMapLayer(), byColor ? m_strValueField : m_strSecondField, m_strLayerName,
                                    byColor};
    if (const char* failure =
            RenderPointUniqueValues(request, byColor ? m_vecColorLegend : m_vecSizeLegend, kUniqueValueTexts))
        ShowError(failure);
}
