#include "molib/data/shapefile/RecordEncoder.h"

#include "molib/data/shapefile/ShapefileTypes.h"
#include "molib/data/table/FeatureTable.h"

namespace moLib {

RecordEncoder::RecordEncoder(const FeatureTable& table, int shpType) : m_table(table), m_shpType(shpType) {}

void RecordEncoder::AppendVertex(const ShapeView& view, std::span<const double> z, std::span<const double> m,
                                 std::size_t i)
{
    m_x.push_back(view.x[i]);
    m_y.push_back(view.y[i]);
    // shapelib reads Z and M of every vertex whatever the type: zeros where the layer keeps none.
    m_z.push_back(z.empty() ? 0.0 : z[i]);
    m_m.push_back(m.empty() ? 0.0 : m[i]);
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
    const bool polygon = ShpBaseType(m_shpType) == 5;
    const auto z = shapes.Z(feature);
    const auto m = shapes.M(feature);
    m_partStarts.clear();
    m_x.clear();
    m_y.clear();
    m_z.clear();
    m_m.clear();
    // Clearing keeps the capacity: once grown to the largest shape, no record allocates.
    const std::size_t most = view.x.size() + (polygon ? view.PartCount() : 0);
    for (std::vector<double>* values : {&m_x, &m_y, &m_z, &m_m})
        values->reserve(most);
    for (std::size_t part = 0; part < view.PartCount(); ++part) {
        const std::size_t first = view.partStarts[part];
        const std::size_t end = view.PartEnd(part);
        m_partStarts.push_back(static_cast<int>(m_x.size()));
        for (std::size_t i = first; i < end; ++i)
            AppendVertex(view, z, m, i);
        // The format's rings end on their first point; the layer may keep them open.
        if (polygon && end > first && (view.x[first] != view.x[end - 1] || view.y[first] != view.y[end - 1]))
            AppendVertex(view, z, m, first);
    }
    m_object.nVertices = static_cast<int>(m_x.size());
    m_object.nParts =
        ShpBaseType(m_shpType) == 1 || ShpBaseType(m_shpType) == 8 ? 0 : static_cast<int>(m_partStarts.size());
    m_object.panPartStart = m_partStarts.data();
    m_object.padfX = m_x.data();
    m_object.padfY = m_y.data();
    m_object.padfZ = m_z.data();
    m_object.padfM = m_m.data();
    m_object.bMeasureIsUsed = ShpHasM(m_shpType) && !m.empty();
    SHPComputeExtents(&m_object);
    // Needs closed rings: it measures each ring's orientation and nesting along its edges.
    if (polygon)
        SHPRewindObject(nullptr, &m_object);
    return &m_object;
}

}  // namespace moLib
