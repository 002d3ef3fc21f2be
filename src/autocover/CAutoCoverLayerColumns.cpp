// The automatic coverage-problem layer's load by the stream's columns: the messages that lie on a
// problem segment with a level and a valid position, with the values, segments and cell lines of
// the load by the message cursor, which reads each value as its message's text.
#include "autocover/CAutoCoverLayer.h"

#include "autocover/ProblemPointIEs.h"
#include "basekit/geo/GeoMath.h"
#include "basekit/project/CProject.h"
#include "feedsource/analysis/CCoverageProblemProbeData.h"
#include "feedsource/log/LogStreamData.h"
#include "forgeworks/CFactory.h"
#include "forgeworks/IDBMapper.h"
#include "molib/data/table/AttributeColumn.h"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

using namespace problem_point;

// The row's text of the column, as the message cursor gives it; empty without the column.
std::string TextOf(const LogColumn* column, std::size_t row)
{
    return column ? column->Format(row) : std::string();
}

// The number of the row's text; -255 for an empty one.
double NumberOf(const LogColumn* column, std::size_t row)
{
    const std::string text = TextOf(column, row);
    return text.empty() ? -255.0 : std::atof(text.c_str());
}

// The row's text of the cell id, "-255" when it is empty (GetIEString).
CString CellIdTextOf(const LogColumn* column, std::size_t row)
{
    const std::string text = TextOf(column, row);
    return text.empty() ? CString("-255") : CString(text);
}

}  // namespace

CMapLayerBase::ColumnRowTest CAutoCoverLayer::MakeColumnRowTest(const LogStreamData& columns)
{
    const CString levelField = GetLevelFieldName();
    const LogColumn* level = levelField.IsEmpty() ? nullptr : columns.ColumnByName(levelField.str());
    const LogColumn* lon = columns.ColumnById(kLongitudeId);
    const LogColumn* lat = columns.ColumnById(kLatitudeId);
    const ValueArray<int>& messageIds = columns.MessageIds();
    const CCoverageProblemProbeData* problems = m_pProbeData;
    return [=, &messageIds](std::size_t begin, std::size_t end, std::vector<std::uint32_t>& rows) {
        if (!level || !lon || !lat)
            return;
        for (std::size_t row = begin; row < end; ++row) {
            if (problems->GetSegmentOfMessage(messageIds[row]) <= 0 || !level->HasValue(row))
                continue;
            const std::string lonText = lon->Format(row);
            const std::string latText = lat->Format(row);
            if (!lonText.empty() && !latText.empty() && IsValidLont(std::atof(lonText.c_str())) &&
                IsValidLati(std::atof(latText.c_str())))
                rows.push_back(static_cast<std::uint32_t>(row));
        }
    };
}

CMapLayerBase::OwnColumnFills CAutoCoverLayer::MakeOwnColumnFills(const LogStreamData& columns,
                                                                 const std::vector<std::uint32_t>& rows)
{
    const LogColumn* lon = columns.ColumnById(kLongitudeId);
    const LogColumn* lat = columns.ColumnById(kLatitudeId);
    const LogColumn* cell = columns.ColumnById(kCellId);
    const ValueArray<int>& messageIds = columns.MessageIds();
    // The segments and cell lines in the order of the points, as the cursor's load makes them.
    auto segments = std::make_shared<std::vector<double>>();
    segments->reserve(rows.size());
    for (const std::uint32_t row : rows) {
        const int segment = m_pProbeData->GetSegmentOfMessage(messageIds[row]);
        const double x = NumberOf(lon, row);
        const double y = NumberOf(lat, row);
        AddSegmentPoint(segment, x, y);
        AddCellLine(messageIds[row], CellIdTextOf(cell, row), x + MeterToLon(m_dOffsetX), y + MeterToLat(m_dOffsetY));
        segments->push_back(segment);
    }
    const auto numbers = [&rows](auto value) {
        return [&rows, value](moLib::AttributeColumn& column) { column.AppendNumbers(rows.size(), value); };
    };
    const auto textNumbers = [&rows, &numbers](const LogColumn* column) {
        return numbers([&rows, column](std::size_t feature) { return NumberOf(column, rows[feature]); });
    };
    OwnColumnFills fills;
    fills[g_project->GetMapNameByIEName("MessageID")] =
        numbers([&rows, &messageIds](std::size_t feature) { return static_cast<double>(messageIds[rows[feature]]); });
    fills[g_project->GetMapNameByIEName("CI")] = textNumbers(cell);
    fills[g_project->GetMapNameByIEName("PCCPCH_RSCP")] = textNumbers(columns.ColumnById(kLevelId));
    fills[kSegmentField] = numbers([segments](std::size_t feature) { return (*segments)[feature]; });
    if (IsTDProblemLayer() != 1)
        return fills;
    if (m_pKind->column == AutoCoverColumn::Interference)
        fills[g_project->GetMapNameByIEName("PCCPCH_CIR")] = textNumbers(columns.ColumnById(kInterferenceId));
    if (m_pKind->column == AutoCoverColumn::Indoor) {
        // The cells' flags are looked up here, on the load's thread; a point of no known cell
        // leaves its flag empty.
        auto indoor = std::make_shared<std::vector<double>>(rows.size(), NAN);
        IDBMapper* mapper = CFactory::Instance()->CreateDBMapper();
        for (std::size_t feature = 0; feature < rows.size() && mapper; ++feature) {
            const int ci = std::atoi(CellIdTextOf(cell, rows[feature]).GetString());
            CellParamRecord found;
            if (ci != -255 && mapper->GetCellByCI(ci, found) == 1)
                (*indoor)[feature] = found.Indoor;
        }
        fills[kIndoorField] = numbers([indoor](std::size_t feature) { return (*indoor)[feature]; });
    }
    return fills;
}
