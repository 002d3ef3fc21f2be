/*
 * Hands out the fields of a recordset by name or by index and keeps each one after its first use,
 * so that repeated lookups reuse the same field object. The geometry field has three positions:
 * last in the caller's index, -1 as a column number and first in the cache. Both Item methods
 * translate to the column number, and FieldAt translates that to the cache slot.
 */
#include "molib/data/wrappers/CMoFields.h"

#include "molib/data/table/RecordsetObject.h"

#include <strings.h>

namespace moLib {

namespace {

constexpr std::string_view kFieldsProgID = "MapObjects2.Fields";

class FieldsObject : public CDispatchObject {
public:
    explicit FieldsObject(std::shared_ptr<RecordsetObject> r) : records(std::move(r)) {}
    [[nodiscard]] std::string_view GetProgID() const override { return kFieldsProgID; }
    // One field object per field, made on first use: bulk loops ask for fields by name per record.
    CMoField FieldAt(int field)
    {
        // Shifted by one to make room for the geometry: column -1 uses slot 0 and column 2 uses
        // slot 3.
        const auto slot = static_cast<std::size_t>(field + 1);
        // The first request sizes the cache for all columns plus the geometry; the entries start
        // as empty wrappers and are filled one by one.
        if (cache.size() <= slot)
            cache.resize(static_cast<std::size_t>(records->Table().GetFieldCount()) + 1);
        if (cache[slot].IsEmpty())
            cache[slot] = CMoField::Make(records, field);
        return cache[slot];
    }
    std::shared_ptr<RecordsetObject> records;
    std::vector<CMoField> cache;  // "Shape" first
};

}  // namespace

CMoFields CMoFields::Make(std::shared_ptr<RecordsetObject> records)
{
    CMoFields fields;
    fields.m_object = std::make_shared<FieldsObject>(std::move(records));
    return fields;
}

void CMoFields::AttachDispatch(LPDISPATCH object)
{
    AttachAccepted(object, {kFieldsProgID});
}

long CMoFields::GetCount() const
{
    return static_cast<FieldsObject&>(Object()).records->Table().GetFieldCount() + 1;
}

CMoField CMoFields::Item(const char* name) const
{
    const auto& records = static_cast<FieldsObject&>(Object()).records;
    if (!name)
        return {};
    auto& fields = static_cast<FieldsObject&>(Object());
    // Tested before the columns, so an attribute column that is also called "shape" can be reached
    // by index only.
    if (strcasecmp(name, CMoField::kShapeFieldName) == 0)
        return fields.FieldAt(-1);
    const int field = records->Table().FindField(name);
    return field < 0 ? CMoField() : fields.FieldAt(field);
}

CMoField CMoFields::Item(long index) const
{
    const auto& records = static_cast<FieldsObject&>(Object()).records;
    const long count = records->Table().GetFieldCount();
    // An index equal to count is valid. With three columns, 0 to 2 are attributes, 3 is the
    // geometry and 4 gives an empty wrapper.
    if (index < 0 || index > count)
        return {};
    return static_cast<FieldsObject&>(Object()).FieldAt(index == count ? -1 : static_cast<int>(index));
}

}  // namespace moLib
