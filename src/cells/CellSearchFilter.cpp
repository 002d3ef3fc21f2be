/*
 * Builds the filter text for a cell search, by number or by part of a name. Column names go
 * through CellFieldName, so the filter names the fields of the layer's shapefile.
 */
#include "cells/CellSearchFilter.h"

#include "cells/CellRecordFields.h"

#include <cstdlib>

namespace {

constexpr char kEscape = '!';

// The text as a quoted LIKE pattern that matches every text holding it.
CString ContainsPattern(const CString& text)
{
    CString pattern("'%");
    for (const char c : text.str()) {
        // Wildcards and the escape character itself get the escape in front, and a quote is
        // doubled to stay inside the literal: 50%_a' becomes '%50!%!_a''%'.
        if (c == '%' || c == '_' || c == kEscape)
            pattern += kEscape;
        pattern += c;
        if (c == '\'')
            pattern += '\'';
    }
    pattern += "%'";
    return pattern;
}

CString NumberCondition(const char* column, const CString& number)
{
    CString condition;
    // The text is parsed and printed again, so just a number reaches the filter; a text without
    // leading digits would search for 0.
    condition.Format("%s = %ld", CellFieldName(column).GetString(), std::strtol(number.GetString(), nullptr, 10));
    return condition;
}

}  // namespace

CString BuildCellSearchFilter(CellSearchMode mode, const CString& first, const CString& cellId)
{
    switch (mode) {
    case CellSearchMode::ByCI: return NumberCondition("CI", first);
    case CellSearchMode::ByName: {
        const CString pattern = ContainsPattern(first);
        // The character after ESCAPE must stay the same as kEscape.
        CString filter = CellFieldName("CellName") + " LIKE " + pattern + " ESCAPE '!' OR ";
        filter += CellFieldName("SiteName") + " LIKE " + pattern + " ESCAPE '!'";
        return filter;
    }
    case CellSearchMode::ByRncAndCellId:
        return NumberCondition("RNCID", first) + " AND " + NumberCondition("CellID", cellId);
    }
    return {};
}
