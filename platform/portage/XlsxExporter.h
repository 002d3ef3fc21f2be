#pragma once
// XlsxExporter: tables as an Excel workbook, one sheet per table. Texts that are plain
// decimal numbers are written as numbers, so that the engineer can sort and sum them;
// everything else (codes with leading zeros, "--", texts) stays text. The workbook is
// written beside its target and renamed over it, so a failed export leaves the old file.

#include "portage/IExporter.h"

class XlsxExporter : public IExporter {
public:
    bool Export(const CString& strFile, const std::vector<portage::Table>& tables,
                const std::vector<CString>& names) override;
    CString GetLastErrorText() const override { return m_strLastError; }

private:
    bool Fail(const CString& strReason);

    CString m_strLastError;
};
