/*
 * Reads and writes one column, or the geometry, of the record on which a shared RecordsetObject
 * stands. A field stores no value of its own, only the recordset and a column number, so the same
 * field gives new values as the recordset moves. The attribute setters meet in Set and the
 * geometry setters in SetShape, and both pass the change to the recordset, which holds the record
 * being edited. ReadNumbers alone works on a whole column and bypasses the current record.
 */
#include "molib/data/wrappers/CMoField.h"

#include "molib/core/DrawingThreads.h"
#include "molib/data/table/RecordsetObject.h"
#include "molib/data/table/ShapeConversion.h"
#include "molib/geometry/CMoPoint.h"

#include <charconv>

namespace moLib {

namespace {

constexpr std::string_view kFieldProgID = "MapObjects2.Field";

class FieldObject : public CDispatchObject {
public:
    FieldObject(std::shared_ptr<RecordsetObject> r, int f) : records(std::move(r)), field(f) {}
    [[nodiscard]] std::string_view GetProgID() const override { return kFieldProgID; }
    // Shared ownership: a field that outlives the wrapper it came from keeps its recordset alive.
    std::shared_ptr<RecordsetObject> records;
    int field;  // -1: "Shape"
};

// The cast is unchecked. It holds because Make creates a FieldObject and AttachDispatch names
// kFieldProgID as the one accepted kind.
FieldObject& Of(CDispatchObject& object)
{
    return static_cast<FieldObject&>(object);
}

}  // namespace

CMoField CMoField::Make(std::shared_ptr<RecordsetObject> records, int field)
{
    CMoField result;
    result.m_object = std::make_shared<FieldObject>(std::move(records), field);
    return result;
}

void CMoField::AttachDispatch(LPDISPATCH object)
{
    AttachAccepted(object, {kFieldProgID});
}

CString CMoField::GetName() const
{
    const FieldObject& field = Of(Object());
    return field.field < 0 ? CString(kShapeFieldName) : field.records->Table().Column(field.field).Def().name;
}

long CMoField::GetType() const
{
    const FieldObject& field = Of(Object());
    return field.field < 0 ? kShapeFieldType : field.records->Table().Column(field.field).Def().type;
}

int CMoField::GetIndex() const
{
    return Of(Object()).field;
}

AttributeValue CMoField::GetValue() const
{
    const FieldObject& field = Of(Object());
    return field.field < 0 ? AttributeValue() : field.records->Value(field.field);
}

CMoShape CMoField::GetShape() const
{
    const FieldObject& field = Of(Object());
    return field.field < 0 ? ToShape(field.records->Shape()) : CMoShape();
}

bool CMoField::ReadNumbers(std::vector<double>& numbers) const
{
    const FieldObject& field = Of(Object());
    if (field.field < 0)
        return false;
    const AttributeColumn& column = field.records->Table().Column(field.field);
    const long type = column.Def().type;
    // Refused before numbers is touched, so the caller's vector keeps its content when the result
    // is false.
    if (type != moLong && type != moDouble)
        return false;
    // Every feature of a table without deleted ones: read in stretches at once.
    const FeatureTable& table = field.records->Table();
    // Only here does a feature's slot equal its place in the walk. With slots 0 to 4 and slot 2
    // deleted there are four values, and slot 3 belongs at place 2, so writing by slot number
    // would leave a gap.
    if (field.records->WalksAllFeatures() && !table.HasDeleted()) {
        // Sized before the ranges run: each range then writes elements of its own and nothing
        // reallocates, so no lock is needed.
        numbers.resize(table.SlotCount());
        ForDrawingRanges(numbers.size(), [&](std::size_t begin, std::size_t end, int) {
            for (std::size_t feature = begin; feature < end; ++feature)
                numbers[feature] = type == moDouble ? column.DoubleAt(feature) : column.LongNumberAt(feature);
        });
        return true;
    }
    // A filtered recordset, or a table with deleted slots, is walked in order and the values are
    // appended, so old content has to go first.
    numbers.clear();
    numbers.reserve(static_cast<std::size_t>(field.records->Count()));
    // The type is tested once outside the walk instead of for each feature.
    if (type == moDouble)
        field.records->ForEachFeature([&](std::uint32_t feature) { numbers.push_back(column.DoubleAt(feature)); });
    else
        field.records->ForEachFeature([&](std::uint32_t feature) { numbers.push_back(column.LongNumberAt(feature)); });
    return true;
}

CString CMoField::GetValueAsString() const
{
    return TextOf(GetValue());
}

CString CMoField::TextOf(const AttributeValue& value)
{
    if (const auto* v = std::get_if<long>(&value))
        return CString(std::to_string(*v));
    if (const auto* v = std::get_if<double>(&value)) {
        char buffer[64];
        // Without a precision to_chars writes the fewest digits that read back to the same double,
        // whatever the locale: 0.1 gives "0.1". The longest such text has 24 characters, so 64 are
        // enough.
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, *v);
        // to_chars adds no terminating zero, hence the explicit length.
        return ec == std::errc() ? CString(buffer, static_cast<int>(end - buffer)) : CString();
    }
    if (const auto* v = std::get_if<bool>(&value))
        return CString(*v ? "True" : "False");
    if (const auto* v = std::get_if<CString>(&value))
        return *v;
    return {};
}

// The geometry field ignores attribute values, SetNull included; its shape changes only through
// SetShape.
void CMoField::Set(const AttributeValue& value) const
{
    const FieldObject& field = Of(Object());
    if (field.field >= 0)
        field.records->SetValue(field.field, value);
}

void CMoField::SetValue(long value)
{
    Set(value);
}
void CMoField::SetValue(double value)
{
    Set(value);
}
void CMoField::SetValue(bool value)
{
    Set(value);
}
void CMoField::SetValue(const char* text)
{
    // Wrapped in a CString so that the variant holds text and not another of its alternatives.
    Set(CString(text));
}
void CMoField::SetValue(const CString& text)
{
    Set(text);
}
void CMoField::SetNull()
{
    Set(std::monostate());
}

void CMoField::SetValue(LPDISPATCH shape)
{
    SetValue(CMoShape(shape));
}

// The layer keeps only shapes of its own kind: a shape of another kind (or none) stores a null
// shape, which every reader accepts.
template <class Fill>
void CMoField::SetShape(const Fill& fill) const
{
    const FieldObject& field = Of(Object());
    // A null buffer means there is nothing to write to: this is an attribute field, or the
    // recordset offers no shape for editing.
    ShapeBuffer* buffer = field.field < 0 ? field.records->EditShape() : nullptr;
    if (!buffer)
        return;
    fill(*buffer);
    // Checked after fill, because only then is the kind of the new shape known. A point (21)
    // written to a polygon layer (23) is cleared here.
    if (buffer->kind != field.records->Table().Kind())
        buffer->Clear();
}

void CMoField::SetValue(const CMoShape& shape)
{
    SetShape([&shape](ShapeBuffer& buffer) { ToShapeBuffer(shape, buffer); });
}

void CMoField::SetValue(const CMoPoint& point)
{
    // Coordinates go straight into the edit buffer. An empty point has none to read, so it is
    // stored as a null shape.
    SetShape([&point](ShapeBuffer& buffer) {
        if (point.IsEmpty())
            buffer.Clear();
        else
            buffer.SetPoint(point.GetX(), point.GetY());
    });
}

}  // namespace moLib
