#pragma once
// CIOManager: hands out the exporters by type; it owns them.

#include "portage/IExporter.h"

#include <memory>

enum ExporterTypeEnum {
    EXPORTER_XLSX = 2,  // Excel workbook
};

class CIOManager {
public:
    CIOManager();
    CIOManager(const CIOManager&) = delete;
    CIOManager& operator=(const CIOManager&) = delete;
    ~CIOManager();

    // Null for a type without an exporter.
    IExporter* GetExporterByType(int nType);

private:
    std::unique_ptr<IExporter> m_pXlsxExporter;
};
