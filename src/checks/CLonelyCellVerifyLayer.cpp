/*
 * Outlines the shape of each record on the layer with one transparent symbol, made once in the
 * constructor and reused at every drawing. DrawItems replaces the base drawing and does nothing
 * while the layer or the symbol is empty.
 */
#include "checks/CLonelyCellVerifyLayer.h"

#include "layers/ViewAccess.h"
#include "mapctl/CMap1Ex.h"

namespace {
constexpr COLORREF kMagenta = 0xFF00FF;
}  // namespace

CLonelyCellVerifyLayer::CLonelyCellVerifyLayer(CGeopane* view) : CCellCheckLayer(view)
{
    if (!m_symLonely.CreateDispatch("MapObjects2.Symbol"))
        return;
    m_symLonely.SetSymbolType(moLib::moFillSymbol);
    m_symLonely.SetStyle(moLib::moTransparentFill);
    m_symLonely.SetSize(1);
    m_symLonely.SetColor(0xFFFFFF);
    m_symLonely.SetOutlineColor(kMagenta);
}

void CLonelyCellVerifyLayer::DrawItems()
{
    moLib::CMoMapLayer layer = GetMapLayer();
    if (layer.IsEmpty() || m_symLonely.IsEmpty())
        return;
    moLib::CMoRecordset records = layer.GetRecords();
    // The field is fetched once and follows the recordset's cursor, so GetShape gives the shape of
    // the current record.
    const moLib::CMoField shape = records.GetFields().Item(moLib::CMoField::kShapeFieldName);
    moLib::CMap1Ex* map = ViewAccess::GetMapPtr(m_pView);
    for (records.MoveFirst(); !records.GetEOF(); records.MoveNext())
        map->DrawShape(shape.GetShape(), m_symLonely.GetDispatch());
}
