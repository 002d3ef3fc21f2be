#pragma once
// Rows of a cell table read for a query subject: the statement's columns (numeric unless the
// schema says text) and every row's values, as CQuerySubject::SetRows takes them.

#include "forgeworks/query/CQuerySubject.h"

#include <string>
#include <unordered_map>
#include <vector>

class SqliteConnection;
struct CellTable;

struct CellRows {
    std::vector<CQuerySubject::Column> columns;
    std::vector<std::vector<SqlValue>> rows;
};

// The rows of sql (a SELECT of the table's rows) with values bound in order. Failures of the
// database throw std::runtime_error.
CellRows ReadCellRows(const SqliteConnection& db, const CellTable& table, const std::string& sql,
                      const std::vector<SqlValue>& values);
// The rows of the cells of some CellSynIndex values, by that value.
struct CellRowsByIndex {
    std::vector<CQuerySubject::Column> columns;  // empty when no index was asked for
    std::unordered_map<int, std::vector<SqlValue>> rows;  // none for an index no row has
};

// The rows of the cells of those CellSynIndex values (any order, repeats allowed), read with
// bound values.
CellRowsByIndex ReadCellRowsBySynIndex(const SqliteConnection& db, const CellTable& table, std::vector<int> indexes);
