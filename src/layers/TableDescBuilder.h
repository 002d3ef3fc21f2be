#pragma once
// Fills a layer's table description field by field, numbering the fields in order.

#include "basekit/db/AdoTypes.h"
#include "layers/CLayerTableDesc.h"

class TableDescBuilder {
public:
    // Empties the description's fields; its path and shape type stay.
    explicit TableDescBuilder(CLayerTableDesc& table) : m_table(table) { m_table.RemoveAllItems(); }

    void Integer(const CString& name, int precision) { Add(name, adInteger, -1, precision, -1); }
    void Double(const CString& name, int precision, int scale = -1) { Add(name, adDouble, -1, precision, scale); }
    void Text(const CString& name, int size) { Add(name, adChar, size, -1, -1); }

private:
    void Add(const CString& name, int type, int size, int precision, int scale)
    {
        CTableDescItem item;
        item.m_nIndex = m_next++;
        item.m_strName = name;
        item.m_nType = type;
        item.m_nDefinedSize = size;
        item.m_nPrecision = precision;
        item.m_nScale = scale;
        m_table.AddItem(item);
    }

    CLayerTableDesc& m_table;
    int m_next = 0;
};
