/*
 * Writes two polygon features per cell into the layer's table and draws them by the colour index
 * stored with each. BeginAdd takes the record set and its two field handles, AddZone writes
 * through them, and EndAdd flushes the rows and lets the handles go. An empty m_records between
 * these calls means that nothing can be written; AddZone then still advances the colour and lists
 * the cell. Table, writing and drawing meet in the one field kColorField.
 */
#include "coverzones/CCellCoverZoneLayer.h"

#include "layers/TableDescBuilder.h"
#include "molib/render/CMoGroupRenderer.h"
#include "molib/render/CMoValueMapRenderer.h"
#include "molib/symbols/CMoSymbol.h"

#include <cstdlib>
#include <set>

CCellCoverZoneLayer::CCellCoverZoneLayer(CGeopane* view) : CMapLayerBase(view)
{
    m_strValueField = kColorField;
}

CCellCoverZoneLayer::~CCellCoverZoneLayer() = default;

void CCellCoverZoneLayer::InitRender()
{
    RenderByColor();
}

void CCellCoverZoneLayer::RenderByColor()
{
    moLib::CMoGroupRenderer group;
    moLib::CMoValueMapRenderer values;
    if (!MakeColourRenderers(group, values))
        return;
    values.SetSymbolType(moLib::moFillSymbol);
    // The indexes as texts, in text order ("10" before "2").
    std::set<CString> indexes;
    moLib::CMoRecordset records = GetMapLayer().GetRecords();
    const moLib::CMoField field = records.GetFields().Item(kColorField);
    for (records.MoveFirst(); !records.GetEOF(); records.MoveNext())
        indexes.insert(field.GetValueAsString());
    values.SetValueCount(static_cast<long>(indexes.size()));
    long i = 0;
    for (const CString& index : indexes) {
        values.SetValue(i, index);
        moLib::CMoSymbol symbol = values.GetSymbol(i);
        symbol.SetSymbolType(moLib::moFillSymbol);
        symbol.SetStyle(moLib::moTransparentFill);
        symbol.SetSize(2);
        // The colour follows the index itself, not its slot: the texts "0", "1", "10" and "2" fill
        // slots 0 to 3, and slot 2 gets colour 10.
        const COLORREF colour = m_colors.GetColor(std::atoi(index));
        symbol.SetColor(colour);
        symbol.SetOutlineColor(colour);
        ++i;
    }
    group.Add(values.GetDispatch());
    GetMapLayer().SetRenderer(group.GetDispatch());
}

int CCellCoverZoneLayer::BuildTableDesc()
{
    m_tableDesc.SetSymbolType(23);
    TableDescBuilder table(m_tableDesc);
    table.Integer(kColorField, 10);
    return 1;
}

void CCellCoverZoneLayer::Clear()
{
    DeleteAllRecords();
    m_nColorCounter = 0;
    m_cells.clear();
}

void CCellCoverZoneLayer::BeginAdd()
{
    const moLib::CMoMapLayer layer = GetMapLayer();
    m_records = layer.IsEmpty() ? moLib::CMoRecordset() : layer.GetRecords();
    // A table that cannot be updated is treated like no table, so AddZone and EndAdd need only the
    // one test for an empty record set.
    if (m_records.IsEmpty() || !m_records.GetUpdatable()) {
        m_records = {};
        return;
    }
    m_records.SetAutoFlush(FALSE);
    const moLib::CMoFields fields = m_records.GetFields();
    m_colorField = fields.Item(kColorField);
    m_shapeField = fields.Item("Shape");
}

void CCellCoverZoneLayer::AddFeature(int colour, const moLib::CMoShape& shape)
{
    m_records.AddNew();
    if (m_records.GetEditMode() != 2)
        return;
    m_colorField.SetValue(colour);
    if (shape)
        m_shapeField.SetValue(shape);
    m_records.Update();
}

void CCellCoverZoneLayer::AddZone(const CellZoneKey& key, const moLib::CMoShape& cellShape, const moLib::CMoShape& zone)
{
    const int colour = m_nColorCounter % CCellCoverZoneColors::kCount;
    if (!m_records.IsEmpty()) {
        AddFeature(colour, cellShape);
        AddFeature(colour, zone);
    }
    // Stored as colour + 1, the counter stays within kCount: after colour 23 of 24 it holds 24,
    // which the remainder above turns into 0 for the next cell.
    m_nColorCounter = colour + 1;
    m_cells.push_back(key);
}

void CCellCoverZoneLayer::EndAdd()
{
    if (m_records.IsEmpty())
        return;
    // The files are written behind the picture: the layer draws from its table at once.
    m_records.FlushInBackground();
    m_records = {};
    m_colorField = {};
    m_shapeField = {};
    ReportWriteFailure();
}
