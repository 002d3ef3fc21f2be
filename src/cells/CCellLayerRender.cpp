// The cell layer's colours: one colour per distinct value of the colour field.
#include "cells/CCellLayer.h"

#include "basekit/util/Palette.h"
#include "molib/render/CMoGroupRenderer.h"
#include "molib/render/CMoValueMapRenderer.h"
#include "molib/symbols/CMoSymbol.h"
#include "network/ProtocolTypeEnum.h"

#include <set>

namespace {

// The distinct texts of a field over every feature, in ascending text order.
std::set<CString> DistinctValues(moLib::CMoRecordset records, const CString& field)
{
    std::set<CString> values;
    const moLib::CMoField column = records.GetFields().Item(field);
    for (records.MoveFirst(); !records.GetEOF(); records.MoveNext())
        values.insert(column.GetValueAsString());
    return values;
}

}  // namespace

void CCellLayer::InitRender()
{
    RenderAsSettingSays();
}

void CCellLayer::RenderByColor()
{
    moLib::CMoGroupRenderer group;
    moLib::CMoValueMapRenderer values;
    if (!MakeColourRenderers(group, values))
        return;
    values.SetSymbolType(moLib::moFillSymbol);
    if (m_vecColorLegend.empty()) {
        for (const CString& value : DistinctValues(GetMapLayer().GetRecords(), m_strValueField))
            m_vecColorLegend.push_back({value, static_cast<int>(NewLegendColour(m_vecColorLegend.size(), value))});
    }
    values.SetValueCount(static_cast<long>(m_vecColorLegend.size()));
    for (long i = 0; i < values.GetValueCount(); ++i) {
        values.SetValue(i, m_vecColorLegend[i].text);
        values.GetSymbol(i).SetColor(m_vecColorLegend[i].value);
    }
    group.Add(values.GetDispatch());
    GetMapLayer().SetRenderer(group.GetDispatch());
}

COLORREF CCellLayer::NewLegendColour(std::size_t entry, const CString&)
{
    const bool gsm = GetProtocolType() == GSM;
    // GSM layers start two colours further on; their network codes are all drawn white.
    if (gsm && m_strValueField == "MNC")
        return 0xFFFFFF;
    return GetNextColor(static_cast<int>(entry) + (gsm ? 2 : 0));
}

void CCellLayer::RenderBySize() {}
