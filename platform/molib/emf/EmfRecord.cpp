/*
 * Starts a record with its type and a placeholder size at offset 4, which Bytes() overwrites once
 * padding has settled the length.
 */
#include "molib/emf/EmfRecord.h"

namespace moLib::emf {

EmfRecord::EmfRecord(std::uint32_t type) : m_type(type)
{
    U32(type);
    U32(0);  // the size, written by Bytes()
}

QByteArray EmfRecord::Bytes()
{
    Align();
    PatchU32(4, Size());
    return Data();
}

EmfRecord ValueRecord(std::uint32_t type, std::uint32_t value)
{
    EmfRecord record(type);
    record.U32(value);
    return record;
}

}  // namespace moLib::emf
