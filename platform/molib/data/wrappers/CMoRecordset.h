#pragma once
// Records of a layer or of a search result: a cursor with editing.

#include "afx/core/CString.h"
#include "molib/core/CMoDispatch.h"
#include "molib/data/table/AttributeValue.h"
#include "molib/data/wrappers/CMoFields.h"
#include "molib/data/wrappers/CMoTableDesc.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace moLib {

class AttributeColumn;
class RecordsetObject;
struct KeptOutline;
struct ShapeView;

// A search result walks the features it found; editing through it edits the layer. Records
// added through a search result join it. Deleted records are skipped. AutoFlush belongs to the
// data set, so it holds for every recordset of the layer.
class CMoRecordset : public CMoDispatch {
public:
    CMoRecordset() = default;
    explicit CMoRecordset(LPDISPATCH object) { AttachDispatch(object); }
    [[nodiscard]] static CMoRecordset Make(std::shared_ptr<RecordsetObject> records);

    void AttachDispatch(LPDISPATCH object);

    [[nodiscard]] CMoFields GetFields() const;
    [[nodiscard]] long GetCount() const;
    [[nodiscard]] BOOL GetEOF() const;
    void MoveFirst();
    void MoveNext();
    void MoveLast();

    [[nodiscard]] BOOL GetAutoFlush() const;
    void SetAutoFlush(BOOL on);
    [[nodiscard]] long GetEditMode() const;
    [[nodiscard]] BOOL GetUpdatable() const;
    // The system's error number (EACCES, EROFS, ...) that keeps the records from being updatable:
    // their folder or their .shp could not be written when the layer was opened; 0 when it could.
    // GetReadOnlyPath names the folder or the file.
    [[nodiscard]] int GetReadOnlyErrorNumber() const;
    [[nodiscard]] CString GetReadOnlyPath() const;
    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();
    // Room for that many more records, for a caller about to add them; adding does not need it.
    // points: of the shapes of lines and polygons, for a caller that knows about how many.
    void Reserve(long more, long points = 0);
    // Adds count point records at once, record i at point(i) = (x, y), their fields filled column
    // by column: fill(field, column) appends a value per record to the column of each field (the
    // index of GetFields's items, CMoField::GetIndex); what it leaves out is null. Written as a
    // whole, as a batch is.
    void AppendPoints(std::size_t count, const std::function<std::pair<double, double>(std::size_t)>& point,
                      const std::function<void(int field, AttributeColumn& column)>& fill);
    // The same for shapes of the layer's kind: shape(i) gives record i's shape, asked for once
    // each in order of i, and viewed until the next call; any other shape stores a null shape.
    // kept(i), when given, names polygon i in outlines that keep it by its discs in less room, as
    // the layer then keeps it (ArcOutlines.h).
    void AppendShapes(std::size_t count, const std::function<ShapeView(std::size_t)>& shape,
                      const std::function<void(int field, AttributeColumn& column)>& fill,
                      const std::function<KeptOutline(std::size_t)>& kept = {});
    // Field (the index of GetFields's items) of every record set to what value gives for the
    // record's feature, where it gives a value, as Edit, SetValue and Update of each such record
    // would set it; written as a batch is. value is called on several threads at once and may read
    // the records through ValueAt.
    void SetFieldValues(int field, const std::function<std::optional<AttributeValue>(std::uint32_t feature)>& value);
    // The value of field of a feature of the layer; safe on several threads while nothing
    // changes the records.
    [[nodiscard]] AttributeValue ValueAt(std::uint32_t feature, int field) const;
    // Writes what automatic flushing left pending; FALSE when that failed (see GetLastError).
    BOOL StopEditing();
    // Switches automatic flushing on and writes what it left pending on a thread of its own: the
    // records are there at once and the files follow. Changing the records, StopEditing, another
    // write and opening the files in this process wait for that write; GetLastError and
    // TakeUntoldFailure tell of it once it has ended, and a moLib::SetWriteWatch hears when.
    void FlushInBackground();
    // Waits until the files hold what a write in the background is writing, or it has failed.
    void WaitForWrite();
    // A copy of the attribute fields.
    [[nodiscard]] CMoTableDesc GetTableDesc() const;
    // Why the last write that has ended failed; empty after a good one. While it is not empty
    // the files lack changes the records hold.
    [[nodiscard]] CString GetLastError() const;
    // The system's error number (ENOSPC, ...) behind the last write's failure; 0 when no file
    // operation failed.
    [[nodiscard]] int GetLastErrorNumber() const;
    // TRUE once after every write of the data set that failed, for the code that tells the user:
    // a failure is told once however many callers check.
    [[nodiscard]] BOOL TakeUntoldFailure();

private:
    [[nodiscard]] RecordsetObject& Records() const;
};

}  // namespace moLib
