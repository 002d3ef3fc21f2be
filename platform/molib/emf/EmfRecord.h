#pragma once
// One metafile record being built: its type and size, then its fields. Bytes() pads the
// record to four bytes and writes its final size. Offsets (Size()) count from the record's start.

#include "molib/emf/EmfFields.h"

namespace moLib::emf {

class EmfRecord : public EmfFields {
public:
    explicit EmfRecord(std::uint32_t type);

    [[nodiscard]] std::uint32_t Type() const noexcept { return m_type; }
    // The complete record, aligned, with its size.
    [[nodiscard]] QByteArray Bytes();

private:
    std::uint32_t m_type;
};

// A record of type with one 32-bit field (a mode, a handle, a colour).
[[nodiscard]] EmfRecord ValueRecord(std::uint32_t type, std::uint32_t value);

}  // namespace moLib::emf
