#pragma once
// Turns one feature of a table into what shapelib writes: a shape object and a DBF record.

#include <shapefil.h>

#include <cstdint>
#include <string>
#include <vector>

namespace moLib {

class FeatureTable;

// Reuses its buffers from one record to the next, so a bulk write allocates nothing per record.
// Results stay valid until the next call.
class RecordEncoder {
public:
    RecordEncoder(const FeatureTable& table, int shpType);

    // Polygon rings are oriented as the format wants (outer rings clockwise, holes
    // counter-clockwise); the table keeps them as they were given.
    [[nodiscard]] SHPObject* Shape(std::uint32_t feature);
    // The record with its deletion flag, as DBFWriteTuple takes it.
    [[nodiscard]] char* Tuple(std::uint32_t feature);

private:
    void EncodeField(int field, std::uint32_t feature, char* out, int width, int decimals);

    const FeatureTable& m_table;
    int m_shpType;
    SHPObject m_object{};
    std::vector<int> m_partStarts;
    std::vector<double> m_x, m_y, m_z, m_m;
    std::vector<int> m_offsets;
    std::string m_tuple;
};

} // namespace moLib
