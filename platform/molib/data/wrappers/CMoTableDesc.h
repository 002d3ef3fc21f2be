#pragma once
// Table description: the attribute fields a new data set gets, or a recordset reports.

#include "molib/core/CMoDispatch.h"
#include "molib/data/table/FieldDef.h"

#include <vector>

namespace moLib {

// Indexes outside [0, GetFieldCount()) are ignored by the setters and give defaults (empty name,
// type moLong, -1) from the getters.
class CMoTableDesc : public CMoDispatch {
public:
    CMoTableDesc() = default;
    explicit CMoTableDesc(LPDISPATCH object) { AttachDispatch(object); }
    [[nodiscard]] static CMoTableDesc Make(std::vector<FieldDef> fields);

    // Accepts "MapObjects2.TableDesc" only.
    BOOL CreateDispatch(const char* progID);
    void AttachDispatch(LPDISPATCH object);

    [[nodiscard]] short GetFieldCount() const;
    // New fields are unnamed longs; a smaller count drops the last fields.
    void SetFieldCount(short count);
    [[nodiscard]] CString GetFieldName(short index) const;
    void SetFieldName(short index, const char* name);
    [[nodiscard]] long GetFieldType(short index) const;
    void SetFieldType(short index, long type);
    [[nodiscard]] short GetFieldPrecision(short index) const;
    void SetFieldPrecision(short index, short precision);
    [[nodiscard]] short GetFieldLength(short index) const;
    void SetFieldLength(short index, short length);
    [[nodiscard]] short GetFieldScale(short index) const;
    void SetFieldScale(short index, short scale);

    [[nodiscard]] const std::vector<FieldDef>& GetFields() const;

private:
    [[nodiscard]] std::vector<FieldDef>& Fields() const;
    [[nodiscard]] FieldDef* At(short index) const;
};

}  // namespace moLib
