#include "molib/data/shapefile/RecordEncoder.h"

#include "molib/data/shapefile/ShapefileTypes.h"
#include "molib/data/shapefile/TextCodec.h"
#include "molib/data/table/FeatureTable.h"

#include "afx/core/Gbk.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace moLib {

namespace {

// Right-aligned number in width characters; fewer decimals when it does not fit, '*' (null to
// every reader) when even the integer part does not.
void PutNumber(char* out, int width, double value, int decimals)
{
    char buffer[64];
    for (int d = decimals; d >= 0; --d) {
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, d);
        const auto length = static_cast<int>(end - buffer);
        if (ec == std::errc() && length <= width) {
            std::memset(out, ' ', static_cast<std::size_t>(width - length));
            std::memcpy(out + width - length, buffer, static_cast<std::size_t>(length));
            return;
        }
    }
    std::memset(out, '*', static_cast<std::size_t>(width));
}

void PutText(char* out, int width, std::string_view utf8)
{
    std::memset(out, ' ', static_cast<std::size_t>(width));
    if (utf8.empty())
        return;
    if (IsAsciiText(utf8)) {
        std::memcpy(out, utf8.data(), std::min(utf8.size(), static_cast<std::size_t>(width)));
        return;
    }
    const std::string gbk = afx::TruncateGbk(Utf8ToGbkLossy(utf8), static_cast<std::size_t>(width));
    std::memcpy(out, gbk.data(), gbk.size());
}

} // namespace

RecordEncoder::RecordEncoder(const FeatureTable& table, int shpType) : m_table(table), m_shpType(shpType)
{
    int offset = 1;
    for (int f = 0; f < table.GetFieldCount(); ++f) {
        m_offsets.push_back(offset);
        offset += table.Column(f).Width();
    }
    m_tuple.assign(static_cast<std::size_t>(offset), ' ');
}

SHPObject* RecordEncoder::Shape(std::uint32_t feature)
{
    const ShapeColumn& shapes = m_table.Shapes();
    const ShapeView view = shapes.View(feature);
    m_object = SHPObject{};
    m_object.nShapeId = -1;
    if (view.IsNull()) {
        m_object.nSHPType = SHPT_NULL;
        return &m_object;
    }
    m_object.nSHPType = m_shpType;
    m_partStarts.assign(view.partStarts.begin(), view.partStarts.end());
    m_x.assign(view.x.begin(), view.x.end());
    m_y.assign(view.y.begin(), view.y.end());
    const auto z = shapes.Z(feature);
    const auto m = shapes.M(feature);
    // shapelib reads Z and M of every vertex whatever the type: zeros where the layer keeps none.
    if (z.empty())
        m_z.assign(m_x.size(), 0.0);
    else
        m_z.assign(z.begin(), z.end());
    if (m.empty())
        m_m.assign(m_x.size(), 0.0);
    else
        m_m.assign(m.begin(), m.end());
    m_object.nVertices = static_cast<int>(m_x.size());
    m_object.nParts = ShpBaseType(m_shpType) == 1 || ShpBaseType(m_shpType) == 8 ? 0 : static_cast<int>(m_partStarts.size());
    m_object.panPartStart = m_partStarts.data();
    m_object.padfX = m_x.data();
    m_object.padfY = m_y.data();
    m_object.padfZ = m_z.data();
    m_object.padfM = m_m.data();
    m_object.bMeasureIsUsed = ShpHasM(m_shpType) && !m.empty();
    SHPComputeExtents(&m_object);
    if (ShpBaseType(m_shpType) == 5)
        SHPRewindObject(nullptr, &m_object);
    return &m_object;
}

void RecordEncoder::EncodeField(int field, std::uint32_t feature, char* out, int width, int decimals)
{
    const AttributeColumn& column = m_table.Column(field);
    const bool null = column.IsNull(feature);
    switch (column.Def().type) {
    case moLong:
        if (null)
            std::memset(out, '*', static_cast<std::size_t>(width));
        else
            PutNumber(out, width, column.LongAt(feature), 0);
        break;
    case moDouble:
        if (null)
            std::memset(out, '*', static_cast<std::size_t>(width));
        else
            PutNumber(out, width, column.DoubleAt(feature), decimals);
        break;
    case moBoolean:
        *out = null ? '?' : column.BoolAt(feature) ? 'T' : 'F';
        break;
    default:
        PutText(out, width, column.TextAt(feature));
        break;
    }
}

char* RecordEncoder::Tuple(std::uint32_t feature)
{
    m_tuple[0] = ' ';
    for (int f = 0; f < m_table.GetFieldCount(); ++f) {
        const AttributeColumn& column = m_table.Column(f);
        EncodeField(f, feature, m_tuple.data() + m_offsets[static_cast<std::size_t>(f)], column.Width(),
                    column.Decimals());
    }
    return m_tuple.data();
}

} // namespace moLib
