/*
 * Keeps named polygons as records of a map layer and draws them according to their names. Deleting
 * and renaming start from FindZone, which hands back the recordset standing on the match, ready to
 * edit. Adding, deleting, renaming and WriteZones each hold flushing back with a RecordBatch in an
 * inner block and ask about write failures after that block has ended. ReadZones is
 * ReadZoneRecords folded into a map.
 */
#include "zones/CZoneLayer.h"

#include "layers/ViewAccess.h"
#include "mapctl/MapLayerFunctions.h"
#include "molib/render/CMoGroupRenderer.h"
#include "molib/render/CMoValueMapRenderer.h"
#include "molib/symbols/CMoSymbol.h"

namespace {

// Automatic flushing is off while a change runs and back on (which writes it) at its end.
class RecordBatch {
public:
    explicit RecordBatch(moLib::CMoRecordset& records) : m_records(records) { m_records.SetAutoFlush(FALSE); }
    RecordBatch(const RecordBatch&) = delete;
    RecordBatch& operator=(const RecordBatch&) = delete;
    // Runs on early returns too, such as the one in RenameZone.
    ~RecordBatch() { m_records.SetAutoFlush(TRUE); }

private:
    // Borrowed, so the recordset must be declared before the batch and outlive it.
    moLib::CMoRecordset& m_records;
};

void AddZoneRecord(moLib::CMoRecordset& records, const CString& name, const moLib::CMoShape& shape)
{
    records.AddNew();
    // Any mode but 2 means AddNew did not begin a record, so no fields are set and Update is not
    // called.
    if (records.GetEditMode() != 2)
        return;
    const moLib::CMoFields fields = records.GetFields();
    SetFieldValue(fields, CZoneLayer::kZoneField, name);
    fields.Item("Shape").SetValue(shape);
    records.Update();
}

}  // namespace

CZoneLayer::CZoneLayer(CGeopane* view) : CMapLayerBase(view)
{
    m_strValueField = kZoneField;
}

CZoneLayer::~CZoneLayer() = default;

void CZoneLayer::InitRender()
{
    RenderByColor();
}

void CZoneLayer::RenderByColor()
{
    moLib::CMoGroupRenderer group;
    moLib::CMoValueMapRenderer values;
    if (!MakeColourRenderers(group, values))
        return;
    values.SetSymbolType(moLib::moFillSymbol);
    // A current name without a record gets no value of its own, and all zones are then drawn with
    // the default symbol.
    if (!m_strCurrentZone.IsEmpty() && !FindZone(m_strCurrentZone).IsEmpty()) {
        values.SetValueCount(1);
        values.SetValue(0, m_strCurrentZone);
        moLib::CMoSymbol current = values.GetSymbol(0);
        current.SetSymbolType(moLib::moFillSymbol);
        current.SetStyle(moLib::moTransparentFill);
        current.SetSize(2);
        current.SetColor(0x00FFFF);
        // Colours hold red in the lowest byte, so 255 is pure red.
        current.SetOutlineColor(255);
    }
    // The default symbol draws the zones whose names are not listed as values, here all but the
    // current one.
    values.SetUseDefault(TRUE);
    moLib::CMoSymbol other = values.GetDefaultSymbol();
    other.SetStyle(moLib::moTransparentFill);
    other.SetSymbolType(moLib::moFillSymbol);
    other.SetSize(1);
    other.SetColor(0xFFFFFF);
    group.Add(values.GetDispatch());
    GetMapLayer().SetRenderer(group.GetDispatch());
}

int CZoneLayer::BuildTableDesc()
{
    // Emptied first, so that a repeated call does not describe the field twice.
    m_tableDesc.RemoveAllItems();
    m_tableDesc.SetSymbolType(23);
    CTableDescItem item;
    item.m_nIndex = 0;
    item.m_strName = kZoneField;
    item.m_nType = 129;
    item.m_nDefinedSize = 256;
    m_tableDesc.AddItem(item);
    return 1;
}

moLib::CMoRecordset CZoneLayer::FindZone(const CString& name)
{
    const moLib::CMoMapLayer layer = GetMapLayer();
    if (layer.IsEmpty())
        return {};
    moLib::CMoRecordset records = layer.GetRecords();
    // Fetched once before the loop; it reads the value of whichever record is current.
    const moLib::CMoField field = records.GetFields().Item(kZoneField);
    // Walks the records in order, so of several with the same name the first is found. The caller
    // receives the recordset still standing on it.
    for (records.MoveFirst(); !records.GetEOF(); records.MoveNext())
        if (field.GetValueAsString() == name)
            return records;
    return {};
}

void CZoneLayer::AddZone(const CString& name, const moLib::CMoPolygon& polygon)
{
    const moLib::CMoMapLayer layer = GetMapLayer();
    if (layer.IsEmpty())
        return;
    moLib::CMoRecordset records = layer.GetRecords();
    if (!records.GetUpdatable())
        return;
    {
        // The block ends before ReportWriteFailure because the file is written when the batch
        // turns flushing back on; asking inside the block would come too early to see that write
        // fail.
        const RecordBatch batch(records);
        AddZoneRecord(records, name, moLib::CMoShape(polygon));
    }
    ReportWriteFailure();
}

void CZoneLayer::DeleteZone(const CString& name)
{
    moLib::CMoRecordset records = FindZone(name);
    if (records.IsEmpty() || !records.GetUpdatable())
        return;
    {
        const RecordBatch batch(records);
        records.Edit();
        records.Delete();
        records.StopEditing();
    }
    ReportWriteFailure();
}

bool CZoneLayer::RenameZone(const CString& oldName, const CString& newName)
{
    moLib::CMoRecordset records = FindZone(oldName);
    if (records.IsEmpty() || !records.GetUpdatable())
        return false;
    {
        const RecordBatch batch(records);
        records.Edit();
        // Without mode 1 the record is not open for editing, so its name is left alone. The batch
        // still ends properly on this return.
        if (records.GetEditMode() != 1)
            return false;
        SetFieldValue(records.GetFields(), kZoneField, newName);
        records.Update();
    }
    ReportWriteFailure();
    // Tells that the record has its new name in memory, even when writing the file failed.
    return true;
}

void CZoneLayer::ClearZones()
{
    DeleteAllRecords();
    ReportWriteFailure();
}

std::map<CString, moLib::CMoShape> CZoneLayer::ReadZones()
{
    std::map<CString, moLib::CMoShape> zones;
    // Records arrive in file order and assignment overwrites: for A, B, A the shape of the last A
    // remains.
    for (auto& [name, shape] : ReadZoneRecords())
        zones[name] = std::move(shape);
    return zones;
}

std::vector<std::pair<CString, moLib::CMoShape>> CZoneLayer::ReadZoneRecords()
{
    std::vector<std::pair<CString, moLib::CMoShape>> zones;
    const moLib::CMoMapLayer layer = GetMapLayer();
    if (layer.IsEmpty())
        return zones;
    moLib::CMoRecordset records = layer.GetRecords();
    const moLib::CMoFields fields = records.GetFields();
    const moLib::CMoField name = fields.Item(kZoneField);
    const moLib::CMoField shape = fields.Item("Shape");
    for (records.MoveFirst(); !records.GetEOF(); records.MoveNext()) {
        CString text = name.GetValueAsString();
        moLib::CMoShape value = shape.GetShape();
        // Records lacking a name or a shape are passed over, so the result can be shorter than the
        // recordset.
        if (!text.IsEmpty() && value)
            zones.emplace_back(std::move(text), std::move(value));
    }
    return zones;
}

bool CZoneLayer::WriteZones(const std::map<CString, moLib::CMoShape>& zones, bool clear)
{
    const moLib::CMoMapLayer layer = GetMapLayer();
    // This refusal and the one for records that cannot be updated give no message; the message
    // below is for a failed write.
    if (layer.IsEmpty())
        return false;
    moLib::CMoRecordset records = layer.GetRecords();
    if (!records.GetUpdatable())
        return false;
    // Deleting and adding are one batch, written once: a write that fails leaves the old file.
    {
        const RecordBatch batch(records);
        // Without clear the existing records stay, even those that share a name with a new zone,
        // so the caller must have settled clashes beforehand.
        if (clear)
            for (records.MoveFirst(); !records.GetEOF(); records.MoveNext())
                records.Delete();
        for (const auto& [name, shape] : zones)
            AddZoneRecord(records, name, shape);
    }
    // Asked after the batch has ended, when the write has been attempted.
    if (records.StopEditing())
        return true;
    // Told here in the zone file's own words, once.
    (void)records.TakeUntoldFailure();
    ShowError("区域文件无法写入，原有文件保持不变：\n" + WriteFailureReason(records));
    return false;
}
