#pragma once
// The export of a dialog's report list as one sheet of a workbook through the host's exporter,
// which asks for the file: the column titles, then the rows as the list shows them.

#include "afx/core/CString.h"

#include <vector>

class CListCtrl;
class CWnd;

// A failed export is told by owner as failure followed by the exporter's reason.
void ExportListAsWorkbook(CWnd& owner, const CListCtrl& list, const std::vector<CString>& titles, const CString& sheet,
                          const CString& failure);

// The titles of a table of columns that carry them.
template <class Columns>
std::vector<CString> ColumnTitles(const Columns& columns)
{
    std::vector<CString> titles;
    for (const auto& column : columns)
        titles.emplace_back(column.title);
    return titles;
}
