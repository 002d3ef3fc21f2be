// The coverage layer base's renderers: class breaks from the value field's IE classes, or one
// colour per distinct value, through the shared point-class rendering.
#include "coverage/CCoverageLayer.h"

#include "basekit/project/CIEItem.h"
#include "basekit/project/CProject.h"
#include "layers/PointClassRender.h"

void CCoverageLayer::InitRender()
{
    RenderByColor();
}

void CCoverageLayer::RenderByColor()
{
    if (m_nRenderMode == IE_VALUE_CLASS_BREAKS)
        RenderClassBreaks();
    else
        RenderUniqueValues();
}

void CCoverageLayer::RenderClassBreaks()
{
    const PointClassRequest request{GetMapLayer(), m_strValueField, m_strLayerName, true};
    if (const char* failure =
            RenderPointClassBreaks(request, g_project->GetIENameByMapName(m_strValueField), kClassBreakTexts))
        ShowError(failure);
}

void CCoverageLayer::RenderUniqueValues()
{
    const PointClassRequest request{GetMapLayer(), m_strValueField, m_strLayerName, true};
    if (const char* failure = RenderPointUniqueValues(request, m_vecColorLegend, kUniqueValueTexts))
        ShowError(failure);
}
