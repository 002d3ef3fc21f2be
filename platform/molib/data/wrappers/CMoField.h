#pragma once
// One field of a recordset's current record: an attribute, or "Shape", the feature's geometry.

#include "afx/core/CString.h"
#include "molib/core/CMoDispatch.h"
#include "molib/data/table/AttributeValue.h"
#include "molib/geometry/CMoShape.h"

#include <memory>
#include <vector>

namespace moLib {

class RecordsetObject;

// Values are written only between AddNew or Edit and Update (ignored otherwise). A value of the
// wrong kind converts as the field's type allows (text "12" to a long field) or stores null.
class CMoField : public CMoDispatch {
public:
    // The type "Shape" reports.
    static constexpr long kShapeFieldType = 0;
    static constexpr const char* kShapeFieldName = "Shape";

    CMoField() = default;
    explicit CMoField(LPDISPATCH object) { AttachDispatch(object); }
    // field == -1 is "Shape".
    [[nodiscard]] static CMoField Make(std::shared_ptr<RecordsetObject> records, int field);

    void AttachDispatch(LPDISPATCH object);

    [[nodiscard]] CString GetName() const;
    [[nodiscard]] long GetType() const;
    // The field's place among the recordset's attribute fields; -1 for "Shape".
    [[nodiscard]] int GetIndex() const;

    // Null at the end of the recordset and for "Shape" (read it with GetShape).
    [[nodiscard]] AttributeValue GetValue() const;
    // A new geometry object for "Shape"; empty for a null shape and for attribute fields.
    [[nodiscard]] CMoShape GetShape() const;
    // Longs as "%d", doubles in their shortest exact form, booleans "True"/"False", null "".
    [[nodiscard]] CString GetValueAsString() const;
    // A value as GetValueAsString gives it.
    [[nodiscard]] static CString TextOf(const AttributeValue& value);
    // The field's stored value in every record the recordset walks, in its order (the cursor stays
    // where it is), for a long or double field: nulls are NaN. False, and nothing read, for any
    // other field: one pass over a column instead of a move and a read per record.
    [[nodiscard]] bool ReadNumbers(std::vector<double>& numbers) const;

    void SetValue(long value);
    void SetValue(int value) { SetValue(static_cast<long>(value)); }
    void SetValue(double value);
    void SetValue(bool value);
    void SetValue(const char* text);
    void SetValue(const CString& text);
    // For "Shape": a Point, Line, Polygon, Rectangle or Ellipse object (see ShapeConversion.h).
    void SetValue(LPDISPATCH shape);
    void SetValue(const CMoShape& shape);
    // The same for a point, without a shape made for it (bulk inserts of points).
    void SetValue(const CMoPoint& point);
    void SetNull();

private:
    void Set(const AttributeValue& value) const;
    // Fills the shape being edited with fill (a ShapeBuffer&); a shape not of the layer's kind
    // stores a null shape. Nothing for attribute fields.
    template <class Fill>
    void SetShape(const Fill& fill) const;
};

}  // namespace moLib
