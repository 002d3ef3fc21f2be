/*
 * Reads the levels, codes, channels and identity of one sample from either of two sources behind
 * the same calls. The constructor decides the source: with a subject the values are asked of it by
 * id or name, without one they come from a row of columns found beforehand. The public reads turn
 * a cell number or neighbour index into an id or a column, and Read uses whichever fits. Ids,
 * fields and columns are held by pointer, so they must outlive the reading.
 */
#include "coverage/SampleReading.h"

#include "feedsource/log/LogStreamData.h"
#include "listenkit/ISubject.h"
#include "network/NetworkFields.h"

#include <cmath>

SampleColumns::SampleColumns(const LogStreamData& data, const SampleIEIds& ids, const NetworkFields& fields,
                             int neighbours)
    : m_servingCode(data.ColumnById(ids.servingCode)), m_servingChannel(data.ColumnById(ids.servingChannel)),
      m_cellId(data.ColumnByName(fields.cellId)), m_area(data.ColumnByName(fields.area))
{
    // The serving level goes in first so that neighbour index 0 lands at place 1: a place in this
    // list is the cell number.
    m_levels.push_back(data.ColumnById(ids.servingLevel));
    for (int index = 0; index < neighbours; ++index) {
        m_levels.push_back(data.ColumnById(ids.neighbourLevel + index));
        m_neighbourCodes.push_back(data.ColumnById(ids.neighbourCode + index));
        m_neighbourChannels.push_back(data.ColumnById(ids.neighbourChannel + index));
    }
}

// The subject must not be null, since a null subject selects the column road, for which no columns
// are set here.
SampleReading::SampleReading(ISubject* subject, const SampleIEIds& ids, const NetworkFields& fields, double lon,
                             double lat)
    : m_subject(subject), m_ids(&ids), m_fields(&fields), m_lon(lon), m_lat(lat)
{}

SampleReading::SampleReading(const SampleColumns& columns, std::size_t row, double lon, double lat)
    : m_columns(&columns), m_row(row), m_lon(lon), m_lat(lat)
{}

bool SampleReading::Read(int id, const LogColumn* column, double& value) const
{
    if (m_subject)
        return m_subject->GetIEValueByID(id, value) != 0;
    // A missing column and a row without a number both arrive as NaN, and value is then left as it
    // was.
    const double number = column ? column->Number(m_row) : NAN;
    if (std::isnan(number))
        return false;
    value = number;
    return true;
}

bool SampleReading::ReadNamed(const char* name, const LogColumn* column, double& value) const
{
    if (m_subject)
        return m_subject->GetNborValue(name, value) != 0;
    // The id 0 is a filler: without a subject Read looks at the column alone.
    return Read(0, column, value);
}

const LogColumn* SampleReading::At(const std::vector<const LogColumn*> SampleColumns::*list, int place) const
{
    // Must come before the list is reached, because m_columns is null on the record road.
    if (m_subject)
        return nullptr;
    const std::vector<const LogColumn*>& columns = m_columns->*list;
    // A place past the neighbours loaded gives null, which Read reports as not recorded. A
    // negative place becomes a huge unsigned number and ends the same way.
    return static_cast<std::size_t>(place) < columns.size() ? columns[static_cast<std::size_t>(place)] : nullptr;
}

bool SampleReading::ReadLevel(int number, double& level) const
{
    // m_ids is null on the column road, so the id is formed only with a subject. Cell number 3
    // reads neighbourLevel + 2.
    const int id = m_subject ? (number == 0 ? m_ids->servingLevel : m_ids->neighbourLevel + number - 1) : 0;
    return Read(id, At(&SampleColumns::m_levels, number), level);
}

std::optional<double> SampleReading::HeardLevel(int number) const
{
    // Starting at -255 means a read that reports success without storing a number also ends as
    // none.
    double level = -255.0;
    if (!ReadLevel(number, level) || level == -255.0)
        return std::nullopt;
    return level;
}

std::optional<FreqCode> SampleReading::NeighbourFreqCode(int index) const
{
    double code = -255.0;
    double channel = -255.0;
    if (!Read(m_subject ? m_ids->neighbourCode + index : 0, At(&SampleColumns::m_neighbourCodes, index), code) ||
        !Read(m_subject ? m_ids->neighbourChannel + index : 0, At(&SampleColumns::m_neighbourChannels, index),
              channel) ||
        code == -255.0 || channel == -255.0)
        return std::nullopt;
    // The casts drop any fraction.
    return FreqCode{static_cast<int>(code), static_cast<int>(channel)};
}

bool SampleReading::ReadServingCode(double& code) const
{
    // The branch keeps each road from following the other's pointer, which is null there.
    return m_subject ? Read(m_ids->servingCode, nullptr, code) : Read(0, m_columns->m_servingCode, code);
}

bool SampleReading::ReadServingChannel(double& channel) const
{
    return m_subject ? Read(m_ids->servingChannel, nullptr, channel) : Read(0, m_columns->m_servingChannel, channel);
}

bool SampleReading::ReadCellId(double& ci) const
{
    return m_subject ? ReadNamed(m_fields->cellId, nullptr, ci) : ReadNamed(nullptr, m_columns->m_cellId, ci);
}

bool SampleReading::ReadArea(double& lac) const
{
    return m_subject ? ReadNamed(m_fields->area, nullptr, lac) : ReadNamed(nullptr, m_columns->m_area, lac);
}
