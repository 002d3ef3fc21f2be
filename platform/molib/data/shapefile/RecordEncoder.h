#pragma once
// Turns one feature of a table into the shape object shapelib writes.

#include <shapefil.h>

#include <cstdint>
#include <span>
#include <vector>

namespace moLib {

class FeatureTable;
struct ShapeView;

// Reuses its buffers from one record to the next, so a bulk write allocates nothing per record.
// Results stay valid until the next call.
class RecordEncoder {
public:
    RecordEncoder(const FeatureTable& table, int shpType);

    // Polygon rings are closed (the first point repeated last where the table keeps them open)
    // and oriented as the format wants (outer rings clockwise, holes counter-clockwise); the
    // table keeps them as they were given.
    [[nodiscard]] SHPObject* Shape(std::uint32_t feature);

private:
    void AppendVertex(const ShapeView& view, std::span<const double> z, std::span<const double> m, std::size_t i);

    const FeatureTable& m_table;
    int m_shpType;
    SHPObject m_object{};
    std::vector<int> m_partStarts;
    std::vector<double> m_x, m_y, m_z, m_m;
};

}  // namespace moLib
