#include "layers/CLayerTableDesc.h"

int CLayerTableDesc::GetItem(int index, CTableDescItem& item) const
{
    if (index < 0 || index >= GetItemCount())
        return 0;
    item = m_vecItems[static_cast<std::size_t>(index)];
    return 1;
}

std::vector<CString> CLayerTableDesc::GetFieldNames() const
{
    std::vector<CString> names;
    names.reserve(m_vecItems.size());
    for (const CTableDescItem& item : m_vecItems)
        names.push_back(item.m_strName);
    return names;
}
