#include "forgeworks/db/CellTableImporter.h"

#include "afx/core/Gbk.h"
#include "afx/core/RegularFile.h"
#include "afx/core/Utf8.h"
#include "basekit/csv/CsvLine.h"
#include "basekit/db/SqliteStatement.h"
#include "basekit/db/SqliteTransaction.h"
#include "forgeworks/db/CellSchema.h"
#include "forgeworks/db/CellValueText.h"

#include <cmath>
#include <memory>
#include <set>
#include <stdexcept>
#include <strings.h>

namespace
{
using CellKey = std::pair<std::int64_t, std::int64_t>;  // CI, LAC (-255 when unset)

std::int64_t KeyPart(const SqlValue& value)
{
    const auto* i = std::get_if<std::int64_t>(&value);
    return i ? *i : -255;
}

// Identity that must be unique in the table: CI alone in tbl_Cell, (CI, LAC) elsewhere.
CellKey KeyOf(const CellTable& table, std::int64_t ci, std::int64_t lac)
{
    return {ci, table.name == std::string_view(CellSchema::kCellTable) ? -255 : lac};
}

std::set<CellKey> ExistingKeys(const SqliteConnection& db, const CellTable& table)
{
    std::set<CellKey> keys;
    SqliteStatement statement(db, std::string("SELECT CI, LAC FROM ") + table.name);
    while (statement.Step())
        keys.insert(KeyOf(table, KeyPart(statement.Column(0)), KeyPart(statement.Column(1))));
    return keys;
}

const CellColumn* FindColumnNoCase(const CellTable& table, std::string_view name)
{
    for (const CellColumn& column : table.columns)
        if (name.size() == std::char_traits<char>::length(column.name) &&
            strncasecmp(column.name, name.data(), name.size()) == 0)
            return &column;
    return nullptr;
}

class Importer
{
public:
    Importer(SqliteConnection& db, const std::string& fileName, const CellTable& table, int protocol)
        : m_db(db), m_fileName(fileName), m_table(table), m_protocol(protocol)
    {
    }

    CellImportReport Run(std::string_view text)
    {
        if (text.starts_with("\xEF\xBB\xBF"))
            text.remove_prefix(3);
        std::string converted;
        if (!afx::IsValidUtf8(text)) {
            size_t bad = 0;
            std::optional<std::string> utf8 = afx::GbkToUtf8(text, &bad);
            if (!utf8) {
                RefuseFile(0, "the file is neither UTF-8 nor GBK (byte " + std::to_string(bad) + ")");
                return std::move(m_report);
            }
            converted = std::move(*utf8);
            text = converted;
        }
        SqliteTransaction transaction(m_db, SqliteTransaction::Kind::Write);
        m_keys = ExistingKeys(m_db, m_table);
        int line = 0;
        size_t start = 0;
        bool header = true;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string_view::npos)
                end = text.size();
            const std::string_view row = WithoutCarriageReturn(text.substr(start, end - start));
            start = end + 1;
            ++line;
            if (TrimmedField(row).empty())
                continue;
            if (!m_csv.Split(row)) {
                Refuse(line, "unclosed quote");
                continue;
            }
            if (header) {
                header = false;
                if (!ReadHeader(line))
                    return std::move(m_report);
                continue;
            }
            ReadRow(line);
        }
        if (header)
            RefuseFile(0, "missing header row");
        transaction.Commit();
        return std::move(m_report);
    }

private:
    void Refuse(int line, std::string message) { m_report.refused.push_back({m_fileName, line, std::move(message)}); }
    void RefuseFile(int line, std::string message)
    {
        m_report.fileRefused = true;
        Refuse(line, std::move(message));
    }

    bool ReadHeader(int line)
    {
        std::set<std::string> seen;
        for (std::string_view field : m_csv.Fields()) {
            const std::string_view name = TrimmedField(field);
            const CellColumn* column = FindColumnNoCase(m_table, name);
            if (!column) {
                Refuse(line, "unknown column '" + std::string(name) + "', ignored");
            } else if (!seen.insert(column->name).second) {
                Refuse(line, "duplicate column '" + std::string(name) + "', later one ignored");
                column = nullptr;
            }
            m_fieldColumns.push_back(column);
        }
        for (const CellColumn& column : m_table.columns)
            if (column.required && !seen.contains(column.name)) {
                m_report.missingColumns.push_back(column.name);
                RefuseFile(line, std::string("missing column ") + column.name);
            }
        if (m_report.fileRefused)
            return false;
        std::string columns, placeholders;
        for (const CellColumn* column : m_fieldColumns) {
            if (!column)
                continue;
            columns += (columns.empty() ? "\"" : ", \"") + std::string(column->name) + "\"";
            placeholders += placeholders.empty() ? "?" : ", ?";
        }
        m_setProtocol = m_table.FindColumn(CellSchema::kProtocolColumn) && !seen.contains(CellSchema::kProtocolColumn);
        if (m_setProtocol) {
            columns += std::string(", \"") + CellSchema::kProtocolColumn + "\"";
            placeholders += ", ?";
        }
        m_insert = std::make_unique<SqliteStatement>(
            m_db, std::string("INSERT INTO ") + m_table.name + " (" + columns + ") VALUES (" + placeholders + ")");
        return true;
    }

    void ReadRow(int line)
    {
        const std::vector<std::string_view>& fields = m_csv.Fields();
        if (fields.size() != m_fieldColumns.size()) {
            Refuse(line, "expected " + std::to_string(m_fieldColumns.size()) + " fields, found " + std::to_string(fields.size()));
            return;
        }
        std::vector<SqlValue> values;
        std::int64_t ci = -255, lac = -255;
        for (size_t i = 0; i < fields.size(); ++i) {
            const CellColumn* column = m_fieldColumns[i];
            if (!column)
                continue;
            std::optional<SqlValue> value = CellValueText::Parse(*column, fields[i]);
            if (!value) {
                Refuse(line, std::string(column->name) + ": '" + std::string(TrimmedField(fields[i])) + "' is not a valid value");
                return;
            }
            const std::string_view name = column->name;
            if ((name == "Longitude" || name == "Latitude") && !IsNull(*value)) {
                const double limit = name == "Longitude" ? 180.0 : 90.0;
                if (std::fabs(std::get<double>(*value)) > limit) {
                    Refuse(line, std::string(column->name) + " out of range");
                    return;
                }
            }
            if (name == "CI")
                ci = KeyPart(*value);
            else if (name == "LAC")
                lac = KeyPart(*value);
            values.push_back(std::move(*value));
        }
        if (ci == -255) {
            Refuse(line, "CI missing");
            return;
        }
        const CellKey key = KeyOf(m_table, ci, lac);
        if (m_keys.contains(key)) {
            Refuse(line, "duplicate CI " + std::to_string(ci) + (key.second == -255 ? "" : " in LAC " + std::to_string(lac)));
            return;
        }
        if (m_setProtocol)
            values.emplace_back(std::int64_t{m_protocol});
        m_insert->Reset();
        m_insert->BindAll(values);
        m_insert->Step();
        m_keys.insert(key);
        ++m_report.imported;
    }

    SqliteConnection& m_db;
    std::string m_fileName;
    const CellTable& m_table;
    int m_protocol;
    CsvLine m_csv;
    std::vector<const CellColumn*> m_fieldColumns;
    bool m_setProtocol = false;
    std::unique_ptr<SqliteStatement> m_insert;
    std::set<CellKey> m_keys;
    CellImportReport m_report;
};
}

namespace CellTableImporter
{
CellImportReport ImportFile(SqliteConnection& db, const std::string& csvPath, const CellTable& table, int protocol)
{
    // Only a regular file: a FIFO would wait for a writer, a device never end.
    std::string error;
    const std::unique_ptr<RegularFile> file = RegularFile::Open(csvPath, error);
    std::string content;
    if (file && !file->ReadAll(content))
        error = "read error";
    if (!file || !error.empty()) {
        CellImportReport report;
        report.fileRefused = true;
        report.refused.push_back({csvPath, 0, error});
        return report;
    }
    return ImportText(db, content, csvPath, table, protocol);
}

CellImportReport ImportText(SqliteConnection& db, std::string_view text, const std::string& fileName,
                            const CellTable& table, int protocol)
{
    return Importer(db, fileName, table, protocol).Run(text);
}
}
