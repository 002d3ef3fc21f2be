#pragma once
// Reading back what a drive-test layer wrote: its field names and every record's value of a field
// as text, in record order.

#include "molib/data/wrappers/CMoMapLayer.h"

#include <string>
#include <vector>

inline std::vector<std::string> FieldTexts(const moLib::CMoMapLayer& layer, const char* field)
{
    std::vector<std::string> texts;
    moLib::CMoRecordset records = layer.GetRecords();
    for (records.MoveFirst(); !records.GetEOF(); records.MoveNext())
        texts.emplace_back(records.GetFields().Item(field).GetValueAsString().GetString());
    return texts;
}

inline std::vector<std::string> FieldNames(const moLib::CMoMapLayer& layer)
{
    std::vector<std::string> names;
    const moLib::CMoFields fields = layer.GetRecords().GetFields();
    for (long i = 0; i < fields.GetCount(); ++i)
        names.emplace_back(fields.Item(i).GetName().GetString());
    return names;
}
