/*
 * Resolves table columns to layer fields and reduces field values of several types to int, with
 * -255 standing for no usable number. CellKeyOf joins the two steps to build a cell's key from the
 * current feature.
 */
#include "cells/CellRecordFields.h"

#include "basekit/project/CProject.h"
#include "network/ProtocolTypeEnum.h"

#include <charconv>
#include <cmath>

CString CellFieldName(const CString& column)
{
    const CString mapName = g_project->GetMapNameByIEName(column);
    return mapName.IsEmpty() ? column : mapName;
}

int CellFieldInt(const moLib::CMoField& field)
{
    constexpr int kNone = -255;
    if (field.IsEmpty())
        return kNone;
    const moLib::AttributeValue value = field.GetValue();
    if (const long* number = std::get_if<long>(&value))
        return static_cast<int>(*number);
    // The bound keeps the cast within int; the fraction is cut off, so 12.7 gives 12.
    if (const double* number = std::get_if<double>(&value))
        return std::abs(*number) < 2e9 ? static_cast<int>(*number) : kNone;  // NaN fails too
    if (const CString* text = std::get_if<CString>(&value)) {
        int number = kNone;
        const std::string& s = text->str();
        // The whole text must be the number: "12" gives 12, while "12a", " 12", an empty text or
        // one beyond int gives -255.
        const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), number);
        return error == std::errc() && end == s.data() + s.size() ? number : kNone;
    }
    return kNone;
}

CellKey CellKeyOf(const moLib::CMoFields& fields, int protocol)
{
    if (protocol == GSM)
        return {CellFieldInt(fields.Item(CellFieldName("CI"))), CellFieldInt(fields.Item(CellFieldName("LAC")))};
    if (protocol == WCDMA || protocol == CDMA)
        return {CellFieldInt(fields.Item(CellFieldName("CellSynIndex"))), -255};
    return {CellFieldInt(fields.Item(CellFieldName("CI"))), -255};
}
