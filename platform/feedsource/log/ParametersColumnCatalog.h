#pragma once
// Describes log columns by a project's IE table: a known name carries its IE
// id, IEs held as text are read as text and IEs held as integers as integers. Names the table does not know
// are kept by name, as text.

#include "feedsource/log/LogColumnCatalog.h"

class CParameters;

class ParametersColumnCatalog : public ILogColumnCatalog {
public:
    // The table must outlive the catalog.
    explicit ParametersColumnCatalog(const CParameters& table) : m_table(table) {}

    LogColumnSpec Describe(std::string_view columnName) const override;
    std::string NameOf(int ieId) const override;

private:
    const CParameters& m_table;
};
