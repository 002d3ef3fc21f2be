/*
 * Keeps a list of field definitions in a dispatch object and gives indexed access to it. The
 * object comes from Make, which fills it with given fields, or from CreateDispatch or
 * AttachDispatch. Getters and setters for a single field go through At, which turns a bad index
 * into null, so that a getter falls back to its default and a setter does nothing.
 */
#include "molib/data/wrappers/CMoTableDesc.h"

#include "molib/core/Factory.h"

namespace moLib {

namespace {

class TableDescObject : public CDispatchObject {
public:
    [[nodiscard]] std::string_view GetProgID() const override { return ProgID::TableDesc; }
    std::vector<FieldDef> fields;
};

// Registers the maker during static initialisation, under the same ProgID that CreateDispatch
// accepts; an object made this way starts with no fields.
const FactoryRegistration registration{std::string(ProgID::TableDesc),
                                       [] { return std::make_shared<TableDescObject>(); }};

}  // namespace

CMoTableDesc CMoTableDesc::Make(std::vector<FieldDef> fields)
{
    auto object = std::make_shared<TableDescObject>();
    object->fields = std::move(fields);
    CMoTableDesc desc;
    desc.m_object = object;
    return desc;
}

BOOL CMoTableDesc::CreateDispatch(const char* progID)
{
    return CreateAccepted(progID, {ProgID::TableDesc});
}

void CMoTableDesc::AttachDispatch(LPDISPATCH object)
{
    AttachAccepted(object, {ProgID::TableDesc});
}

std::vector<FieldDef>& CMoTableDesc::Fields() const
{
    // The list lives in the dispatch object, not in the wrapper, which is why a const wrapper can
    // still hand out a modifiable reference.
    return static_cast<TableDescObject&>(Object()).fields;
}

const std::vector<FieldDef>& CMoTableDesc::GetFields() const
{
    return Fields();
}

FieldDef* CMoTableDesc::At(short index) const
{
    auto& fields = Fields();
    // The sign is tested before the cast, as -1 would turn into a huge size_t. With 3 fields,
    // index 2 gives a pointer and 3 or -1 gives null. The pointer goes stale once SetFieldCount
    // resizes the vector, so use it at once.
    return index >= 0 && static_cast<std::size_t>(index) < fields.size() ? &fields[static_cast<std::size_t>(index)]
                                                                         : nullptr;
}

short CMoTableDesc::GetFieldCount() const
{
    return static_cast<short>(Fields().size());
}
void CMoTableDesc::SetFieldCount(short count)
{
    // A negative count is clamped to 0 and empties the list; cast directly it would become a huge
    // size.
    Fields().resize(static_cast<std::size_t>(std::max<short>(count, 0)));
}

CString CMoTableDesc::GetFieldName(short index) const
{
    return At(index) ? At(index)->name : CString();
}
void CMoTableDesc::SetFieldName(short index, const char* name)
{
    if (FieldDef* field = At(index))
        field->name = name;
}
long CMoTableDesc::GetFieldType(short index) const
{
    return At(index) ? At(index)->type : moLong;
}
void CMoTableDesc::SetFieldType(short index, long type)
{
    if (FieldDef* field = At(index))
        field->type = type;
}
short CMoTableDesc::GetFieldPrecision(short index) const
{
    return At(index) ? At(index)->precision : -1;
}
void CMoTableDesc::SetFieldPrecision(short index, short precision)
{
    if (FieldDef* field = At(index))
        field->precision = precision;
}
short CMoTableDesc::GetFieldLength(short index) const
{
    return At(index) ? At(index)->length : -1;
}
void CMoTableDesc::SetFieldLength(short index, short length)
{
    if (FieldDef* field = At(index))
        field->length = length;
}
short CMoTableDesc::GetFieldScale(short index) const
{
    return At(index) ? At(index)->scale : -1;
}
void CMoTableDesc::SetFieldScale(short index, short scale)
{
    if (FieldDef* field = At(index))
        field->scale = scale;
}

}  // namespace moLib
