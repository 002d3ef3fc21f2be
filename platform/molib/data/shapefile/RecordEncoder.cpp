#include "molib/data/shapefile/RecordEncoder.h"

#include "molib/data/shapefile/ShapefileTypes.h"
#include "molib/data/table/FeatureTable.h"

namespace moLib {

RecordEncoder::RecordEncoder(const FeatureTable& table, int shpType) : m_table(table), m_shpType(shpType) {}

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

} // namespace moLib
