// The cell layer's colours: one colour per distinct value of the colour field.
#include "cells/CCellLayer.h"

#include "afx/core/ProductCaption.h"
#include "basekit/project/CProject.h"
#include "basekit/util/Palette.h"
#include "cells/ProtocolTypeEnum.h"
#include "molib/render/CMoGroupRenderer.h"
#include "molib/render/CMoValueMapRenderer.h"
#include "molib/symbols/CMoSymbol.h"
#include "view/CGeopane.h"

#include <set>

namespace {

constexpr int kRenderByColor = 1;
constexpr int kRenderBySize = 2;

// The distinct texts of a field over every feature, in ascending text order.
std::set<CString> DistinctValues(moLib::CMoRecordset records, const CString& field)
{
    std::set<CString> values;
    const moLib::CMoField column = records.GetFields().Item(field);
    for (records.MoveFirst(); !records.GetEOF(); records.MoveNext())
        values.insert(column.GetValueAsString());
    return values;
}

} // namespace

void CCellLayer::InitRender()
{
    if (const CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(m_strLayerName)) {
        m_nRenderMode = setting->GetRenderType();
        m_strValueField = setting->GetColorRenderName();
        m_strSecondField = setting->GetSizeRenderName();
    }
    if (GetMapLayer().IsEmpty() || (m_strValueField.IsEmpty() && m_strSecondField.IsEmpty()))
        return;
    if (m_nRenderMode == kRenderByColor)
        RenderByColor();
    else if (m_nRenderMode == kRenderBySize)
        RenderBySize();
}

void CCellLayer::RenderByColor()
{
    moLib::CMoMapLayer layer = GetMapLayer();
    if (layer.IsEmpty() || m_strValueField.IsEmpty())
        return;
    moLib::CMoGroupRenderer group;
    if (!group.CreateDispatch("MapObjects2.GroupRenderer")) {
        m_pView->MessageBox("创建GroupRenderer失败!", kProductCaption, MB_ICONERROR);
        return;
    }
    moLib::CMoValueMapRenderer values;
    if (!values.CreateDispatch("MapObjects2.ValueMapRenderer")) {
        m_pView->MessageBox("创建ValueMapRenderer失败!", kProductCaption, MB_ICONERROR);
        return;
    }
    values.SetField(m_strValueField);
    values.SetSymbolType(moLib::moFillSymbol);
    if (m_vecColorLegend.empty()) {
        const bool gsm = GetProtocolType() == GSM;
        // GSM layers start two colours further on; their network codes are all drawn white.
        const bool white = gsm && m_strValueField == "MNC";
        for (const CString& value : DistinctValues(layer.GetRecords(), m_strValueField)) {
            const int next = static_cast<int>(m_vecColorLegend.size()) + (gsm ? 2 : 0);
            m_vecColorLegend.push_back({value, static_cast<int>(white ? 0xFFFFFF : GetNextColor(next))});
        }
    }
    values.SetValueCount(static_cast<long>(m_vecColorLegend.size()));
    for (long i = 0; i < values.GetValueCount(); ++i) {
        values.SetValue(i, m_vecColorLegend[i].text);
        values.GetSymbol(i).SetColor(m_vecColorLegend[i].value);
    }
    group.Add(values.GetDispatch());
    layer.SetRenderer(group.GetDispatch());
}

void CCellLayer::RenderBySize() {}
