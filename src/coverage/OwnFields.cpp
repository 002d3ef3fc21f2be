/*
 * Splits a table's field names into the layer's own and the rest, and resolves the own ones
 * against a fields collection.
 */
#include "coverage/OwnFields.h"

#include <algorithm>

void OwnFields::Name(const std::vector<CString>& tableNames, std::vector<CString> own)
{
    m_own = std::move(own);
    m_others.clear();
    for (const CString& name : tableNames)
        if (std::find(m_own.begin(), m_own.end(), name) == m_own.end())
            m_others.push_back(name);
    // Targets found for the earlier names no longer fit, so the remembered collection goes too.
    m_fields = moLib::CMoFields();
    m_targets.clear();
}

std::vector<moLib::CMoField>& OwnFields::In(const moLib::CMoFields& fields)
{
    if (!fields.IsSameObject(m_fields)) {
        m_fields = fields;
        m_targets.clear();
        for (const CString& name : m_own)
            m_targets.push_back(fields.Item(name.GetString()));
    }
    return m_targets;
}
