#pragma once
// Turns one feature of a table into its DBF record.

#include <cstdint>
#include <string>
#include <vector>

namespace moLib {

class FeatureTable;

// Reuses its buffer from one record to the next; a result stays valid until the next call.
// Encoders of one table may run on several threads at once, one encoder per thread.
class DbfTupleEncoder {
public:
    explicit DbfTupleEncoder(const FeatureTable& table);

    // The record with its deletion flag, as DBFWriteTuple takes it.
    [[nodiscard]] char* Tuple(std::uint32_t feature);
    [[nodiscard]] std::size_t Length() const noexcept { return m_tuple.size(); }

private:
    void EncodeField(int field, std::uint32_t feature, char* out, int width, int decimals);

    const FeatureTable& m_table;
    std::vector<int> m_offsets;
    std::string m_tuple;
};

}  // namespace moLib
