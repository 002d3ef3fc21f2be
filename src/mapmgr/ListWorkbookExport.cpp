/*
 * Copies the list's texts into a table in memory, hands it to the workbook exporter as a single
 * sheet, and shows a warning box if the export reports failure.
 */
#include "mapmgr/ListWorkbookExport.h"

#include "afx/controls/list/CListCtrl.h"
#include "afx/core/ProductCaption.h"
#include "portage/CIOManager.h"

void ExportListAsWorkbook(CWnd& owner, const CListCtrl& list, const std::vector<CString>& titles, const CString& sheet,
                          const CString& failure)
{
    // The titles become the first row, so an empty list still yields a sheet with its headings.
    portage::Table table{titles};
    for (int row = 0; row < list.GetItemCount(); ++row) {
        std::vector<CString>& texts = table.emplace_back();
        // The titles set the width: list columns beyond their count are left out.
        for (std::size_t column = 0; column < titles.size(); ++column)
            texts.push_back(list.GetItemText(row, static_cast<int>(column)));
    }
    CIOManager exporters;
    IExporter* exporter = exporters.GetExporterByType(EXPORTER_XLSX);
    if (exporter && !exporter->Export("", {table}, {sheet}))
        owner.MessageBox(failure + exporter->GetLastErrorText(), kProductCaption, MB_ICONWARNING);
}
