// The coverage analyses' column road: the layer's rule judges the rows of the stream's columns,
// and each point's own fields take what the rule made of its row.
#include "coverage/CCoverageLayer.h"

#include "basekit/geo/GeoMath.h"
#include "feedsource/log/LogStreamData.h"
#include "molib/data/table/AttributeColumn.h"
#include "network/CellLookups.h"

#include <algorithm>
#include <cmath>

CMapLayerBase::ColumnRowTest CCoverageLayer::MakeColumnRowTest(const LogStreamData& columns)
{
    m_pSampleColumns.reset();
    m_columnPoints.clear();
    // Only the analyses have a rule; a stream of unknown network is asked for it on every record.
    if (!m_pKind || GetProtocolType() == 0)
        return {};
    if (m_pKind->findsCells)
        PrepareCellLookups();
    m_pSampleColumns = std::make_unique<SampleColumns>(columns, m_ieIds, Fields(), m_nNborFieldCount);
    m_columnPoints.resize(columns.RowCount());
    const LogColumn* longitude = columns.ColumnByName("Longitude");
    const LogColumn* latitude = columns.ColumnByName("Latitude");
    const ValueArray<int>& messageIds = columns.MessageIds();
    return
        [this, longitude, latitude, &messageIds](std::size_t begin, std::size_t end, std::vector<std::uint32_t>& rows) {
            if (!longitude || !latitude)
                return;
            for (std::size_t row = begin; row < end; ++row) {
                const double lon = longitude->Number(row);
                const double lat = latitude->Number(row);
                // AddRecord's tests but the repeated position, which the base's road tests in order.
                if (std::isnan(lon) || std::isnan(lat) || !IsValidLont(lon) || !IsValidLati(lat) || messageIds[row] < 0)
                    continue;
                const std::optional<SamplePoint> point = PointOfSample(SampleReading(*m_pSampleColumns, row, lon, lat));
                if (!point)
                    continue;
                m_columnPoints[row] = *point;
                rows.push_back(static_cast<std::uint32_t>(row));
            }
        };
}

bool CCoverageLayer::FillOwnColumn(const CString& field, moLib::AttributeColumn& values,
                                   const std::vector<std::uint32_t>& rows)
{
    const std::vector<CString> own = OwnFieldNames();
    const auto found = std::find(own.begin(), own.end(), field);
    if (m_columnPoints.empty() || found == own.end())
        return false;
    AppendOwnColumn(static_cast<std::size_t>(found - own.begin()), rows, values);
    return true;
}

void CCoverageLayer::AppendOwnColumn(std::size_t place, const std::vector<std::uint32_t>& rows,
                                     moLib::AttributeColumn& values)
{
    for (const std::uint32_t row : rows)
        values.Append(OwnFieldValue(place, m_columnPoints[row]));
}

void CCoverageLayer::ColumnRowsAdded(const LogStreamData& columns, const std::vector<std::uint32_t>& rows)
{
    for (const std::uint32_t row : rows)
        PointAdded(columns.MessageIds()[row], m_columnPoints[row]);
}
