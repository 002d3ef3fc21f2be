#pragma once
// IExporter: writes tables of texts to a file. Row 0 of a table is usually its titles.

#include "afx/core/CString.h"

#include <vector>

namespace portage {
using Table = std::vector<std::vector<CString>>;
}

class IExporter {
public:
    virtual ~IExporter() = default;

    // One sheet per table, named by the name of the same index. An empty file name asks the
    // user for one (portage::SetSaveFileNameProvider). False when nothing was written;
    // GetLastErrorText then says why.
    virtual bool Export(const CString& strFile, const std::vector<portage::Table>& tables,
                        const std::vector<CString>& names) = 0;
    virtual CString GetLastErrorText() const = 0;
};
