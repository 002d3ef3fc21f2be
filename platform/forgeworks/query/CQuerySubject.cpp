#include "forgeworks/query/CQuerySubject.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {
std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::string FormatNumber(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
}  // namespace

void CQuerySubject::SetRows(std::vector<Column> columns, std::vector<std::vector<SqlValue>> rows)
{
    m_columns = std::move(columns);
    m_rows = std::move(rows);
    m_columnByName.clear();
    m_columnByLowerName.clear();
    m_askedAfter.assign(m_columns.size() + 1, -1);
    m_lastAsked = -1;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        m_columnByName.emplace(m_columns[i].name, static_cast<int>(i));
        m_columnByLowerName.emplace(Lower(m_columns[i].name), static_cast<int>(i));
    }
    m_row = m_rows.empty() ? -1 : 0;
}

void CQuerySubject::ClearData()
{
    SetRows({}, {});
}

int CQuerySubject::IsEmpty()
{
    return m_rows.empty() ? 1 : 0;
}

void CQuerySubject::MoveFirst()
{
    m_row = m_rows.empty() ? -1 : 0;
}

int CQuerySubject::MoveNext(int nStep)
{
    const long last = static_cast<long>(m_rows.size()) - 1;
    if (m_row < 0 || m_row >= last || nStep <= 0)
        return 0;
    m_row = std::min(last, m_row + nStep);
    return 1;
}

int CQuerySubject::IsLastRecord()
{
    return (m_rows.empty() || m_row == static_cast<long>(m_rows.size()) - 1) ? 1 : 0;
}

int CQuerySubject::GetRecordTotal()
{
    return static_cast<int>(m_rows.size());
}

int CQuerySubject::ColumnIndex(const CString& field) const
{
    int& guess = m_askedAfter[static_cast<size_t>(m_lastAsked + 1)];
    if (guess >= 0 && m_columns[static_cast<size_t>(guess)].name == field.str())
        return m_lastAsked = guess;
    int index = -1;
    // Most readers name a column as the table spells it: no lower-case copy for them.
    if (const auto exact = m_columnByName.find(field.str()); exact != m_columnByName.end())
        index = exact->second;
    else if (const auto it = m_columnByLowerName.find(Lower(field.str())); it != m_columnByLowerName.end())
        index = it->second;
    if (index >= 0)
        guess = index;
    return m_lastAsked = index;
}

const SqlValue* CQuerySubject::CurrentValue(const CString& field, const Column** column) const
{
    const int index = ColumnIndex(field);
    if (index < 0 || m_row < 0)
        return nullptr;
    *column = &m_columns[static_cast<size_t>(index)];
    return &m_rows[static_cast<size_t>(m_row)][static_cast<size_t>(index)];
}

int CQuerySubject::GetFieldValue(const CString& strField, double& dValue)
{
    const Column* column = nullptr;
    const SqlValue* value = CurrentValue(strField, &column);
    if (!value)
        return 0;
    if (const auto* i = std::get_if<std::int64_t>(value))
        dValue = static_cast<double>(*i);
    else if (const auto* d = std::get_if<double>(value))
        dValue = *d;
    else if (IsNull(*value) && column->numeric)
        dValue = -255.0;
    else if (const auto* s = std::get_if<std::string>(value)) {
        double parsed = 0;
        const auto result = std::from_chars(s->data(), s->data() + s->size(), parsed);
        if (result.ec != std::errc() || result.ptr != s->data() + s->size())
            return 0;
        dValue = parsed;
    }
    else
        return 0;
    return 1;
}

int CQuerySubject::GetFieldText(const CString& strField, CString& strValue)
{
    const Column* column = nullptr;
    const SqlValue* value = CurrentValue(strField, &column);
    if (!value)
        return 0;
    if (const auto* i = std::get_if<std::int64_t>(value))
        strValue = CString(std::to_string(*i));
    else if (const auto* d = std::get_if<double>(value))
        strValue = CString(FormatNumber(*d));
    else if (const auto* s = std::get_if<std::string>(value))
        strValue = CString(*s);
    else
        strValue = column->numeric ? CString("-255") : CString();
    return 1;
}

int CQuerySubject::GetFieldNames(int nMax, std::vector<CString>& vecNames)
{
    vecNames.clear();
    for (const Column& column : m_columns) {
        if (static_cast<int>(vecNames.size()) >= nMax)
            break;
        vecNames.emplace_back(column.name);
    }
    return static_cast<int>(vecNames.size());
}

int CQuerySubject::LocateBy(const char* field, int key)
{
    const int index = ColumnIndex(field);
    if (index < 0)
        return 0;
    for (size_t row = 0; row < m_rows.size(); ++row) {
        const auto* value = std::get_if<std::int64_t>(&m_rows[row][static_cast<size_t>(index)]);
        if (value && *value == key) {
            m_row = static_cast<long>(row);
            return 1;
        }
    }
    return 0;
}

int CQuerySubject::LocateRecord(int nKey)
{
    const CString field = GetIndexField();
    return LocateBy(field.IsEmpty() ? "CellSynIndex" : field.GetString(), nKey);
}

int CQuerySubject::LocateCell(int nCellSynIndex)
{
    return LocateBy("CellSynIndex", nCellSynIndex);
}

int CQuerySubject::GetChangedCellIndex()
{
    double index = -1;
    return GetFieldValue("CellSynIndex", index) ? static_cast<int>(index) : -1;
}
