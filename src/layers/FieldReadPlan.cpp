/*
 * Translates a layer's field names into reads and keeps the result for as long as the names and
 * the fields collection stay the same. For rebuilds the list when either changes; ShapeOf keeps
 * its field under a separate key. Neither notices a change in the project's IE table, so Clear has
 * to be called then.
 */
#include "layers/FieldReadPlan.h"

#include "basekit/project/CProject.h"
#include "layers/CMapLayerBase.h"
#include "molib/data/table/FieldDef.h"

#include <algorithm>

namespace {

// IE value kinds that are read as text.
bool IsTextKind(int memType)
{
    return memType == IE_MEM_TEXT || memType == IE_MEM_FIXED_TEXT;
}

}  // namespace

std::vector<FieldReadPlan::Read>& FieldReadPlan::For(const std::vector<CString>& names, const moLib::CMoFields& fields)
{
    // A held list is recognised by address alone. Hold resets m_pNames, so the first call under it
    // still compares the contents and later ones skip that.
    const bool held = m_pHeldNames == &names && m_pNames == &names;
    m_pNames = &names;
    if (fields.IsSameObject(m_fields) && (held || names == m_vecNames))
        return m_vecReads;
    m_vecNames = names;
    m_fields = fields;
    m_vecReads.clear();
    for (const CString& name : names) {
        if (name == CMapLayerBase::kLabelField)
            continue;
        const bool own = std::find(m_vecOwnNames.begin(), m_vecOwnNames.end(), name) != m_vecOwnNames.end();
        const CString ie = own ? name : g_project->GetIENameByMapName(name);
        // A field without an IE is text, and its kind is not asked for.
        const bool text = ie.IsEmpty() || IsTextKind(g_project->GetIEMemType(ie));
        moLib::CMoField target = fields.Item(name);
        const long type = target.IsEmpty() ? 0 : target.GetType();
        m_vecReads.push_back(
            {ie.IsEmpty() ? name : ie, text, std::move(target), type == moLib::moLong || type == moLib::moDouble});
    }
    return m_vecReads;
}

moLib::CMoField& FieldReadPlan::ShapeOf(const moLib::CMoFields& fields)
{
    if (!fields.IsSameObject(m_shapeFields)) {
        m_shapeFields = fields;
        m_shape = fields.Item(moLib::CMoField::kShapeFieldName);
    }
    return m_shape;
}

void FieldReadPlan::Clear()
{
    m_vecNames.clear();
    m_pNames = nullptr;
    m_fields = moLib::CMoFields();
    m_vecReads.clear();
    m_shapeFields = moLib::CMoFields();
    m_shape = moLib::CMoField();
}
