/*
 * Forwards recordset calls to a RecordsetObject held by shared pointer, turning bool into BOOL and
 * error texts into CString on the way out. Make or AttachDispatch supplies that object, and the
 * other methods reach it through Records() or GetObject(). Cursor moves and edits go to the object
 * itself, while flushing, updatability and write errors go to the data set behind its Data(). The
 * two calls that push pending changes to the files, StopEditing and FlushInBackground, first
 * cancel an edit that is still open.
 */
#include "molib/data/wrappers/CMoRecordset.h"

#include <algorithm>

#include "molib/data/table/RecordsetObject.h"

namespace moLib {

CMoRecordset CMoRecordset::Make(std::shared_ptr<RecordsetObject> records)
{
    CMoRecordset recordset;
    recordset.m_object = std::move(records);
    return recordset;
}

void CMoRecordset::AttachDispatch(LPDISPATCH object)
{
    AttachAccepted(object, {"MapObjects2.Recordset"});
}

RecordsetObject& CMoRecordset::Records() const
{
    // The cast is unchecked, so the held object has to be a RecordsetObject; with another type
    // behind it, every method that comes through here would have undefined behaviour.
    return static_cast<RecordsetObject&>(Object());
}

CMoFields CMoRecordset::GetFields() const
{
    return CMoFields::Make(std::static_pointer_cast<RecordsetObject>(GetObject()));
}

long CMoRecordset::GetCount() const
{
    return Records().Count();
}
BOOL CMoRecordset::GetEOF() const
{
    return Records().AtEnd() ? TRUE : FALSE;
}
void CMoRecordset::MoveFirst()
{
    Records().MoveFirst();
}
void CMoRecordset::MoveNext()
{
    Records().MoveNext();
}
void CMoRecordset::MoveLast()
{
    Records().MoveLast();
}
BOOL CMoRecordset::GetAutoFlush() const
{
    return Records().Data().GetAutoFlush() ? TRUE : FALSE;
}
void CMoRecordset::SetAutoFlush(BOOL on)
{
    Records().Data().SetAutoFlush(on != FALSE);
}
long CMoRecordset::GetEditMode() const
{
    return Records().EditMode();
}
BOOL CMoRecordset::GetUpdatable() const
{
    return Records().Data().IsUpdatable() ? TRUE : FALSE;
}
int CMoRecordset::GetReadOnlyErrorNumber() const
{
    return Records().Data().ReadOnlyErrorNumber();
}
CString CMoRecordset::GetReadOnlyPath() const
{
    return CString(Records().Data().ReadOnlyPath());
}
void CMoRecordset::AddNew()
{
    Records().AddNew();
}
void CMoRecordset::Edit()
{
    Records().Edit();
}
void CMoRecordset::Update()
{
    Records().Update();
}
void CMoRecordset::CancelUpdate()
{
    Records().CancelUpdate();
}
void CMoRecordset::Delete()
{
    Records().Delete();
}

void CMoRecordset::Reserve(long more, long points)
{
    // Zero or negative counts and read-only records make this a no-op. A negative points is raised
    // to 0 before the cast, because -1 as a size_t would ask for an enormous amount of room:
    // Reserve(100, -1) reserves 100 records and 0 points.
    if (more > 0 && Records().Data().IsUpdatable())
        Records().Data().TableToChange().Reserve(static_cast<std::size_t>(more),
                                                 static_cast<std::size_t>(std::max(points, 0L)));
}

void CMoRecordset::AppendPoints(std::size_t count, const std::function<std::pair<double, double>(std::size_t)>& point,
                                const std::function<void(int field, AttributeColumn& column)>& fill)
{
    Records().AppendPoints(count, point, fill);
}

void CMoRecordset::AppendShapes(std::size_t count, const std::function<ShapeView(std::size_t)>& shape,
                                const std::function<void(int field, AttributeColumn& column)>& fill,
                                const std::function<KeptOutline(std::size_t)>& kept)
{
    Records().AppendShapes(count, shape, fill, kept);
}

void CMoRecordset::SetFieldValues(int field,
                                  const std::function<std::optional<AttributeValue>(std::uint32_t feature)>& value)
{
    Records().SetField(field, value);
}

AttributeValue CMoRecordset::ValueAt(std::uint32_t feature, int field) const
{
    // Reads by feature number straight from the table, so the cursor neither matters nor moves.
    return Records().Table().Column(field).Get(feature);
}

BOOL CMoRecordset::StopEditing()
{
    // An AddNew or Edit without its Update is cancelled here, so callers that want those values
    // written call Update first.
    Records().CancelUpdate();
    return Records().Data().StopEditing() ? TRUE : FALSE;
}

void CMoRecordset::FlushInBackground()
{
    Records().CancelUpdate();
    Records().Data().FlushInBackground();
}

void CMoRecordset::WaitForWrite()
{
    Records().Data().WaitForWrite();
}

CMoTableDesc CMoRecordset::GetTableDesc() const
{
    const FeatureTable& table = Records().Table();
    std::vector<FieldDef> fields;
    // Each definition is copied into the vector, so changing the returned description leaves the
    // table's own fields alone.
    for (int f = 0; f < table.GetFieldCount(); ++f)
        fields.push_back(table.Column(f).Def());
    return CMoTableDesc::Make(std::move(fields));
}

CString CMoRecordset::GetLastError() const
{
    return CString(Records().Data().GetLastError());
}

int CMoRecordset::GetLastErrorNumber() const
{
    return Records().Data().GetLastErrorNumber();
}

BOOL CMoRecordset::TakeUntoldFailure()
{
    return Records().Data().TakeUntoldFailure() ? TRUE : FALSE;
}

}  // namespace moLib
