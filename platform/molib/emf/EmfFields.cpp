/*
 * Builds little-endian binary data in a growing byte buffer, independent of the host's byte order.
 * The wider writers shift the value apart and append the lowest byte first, and the appending
 * methods return the object so that calls can be chained.
 */
#include "molib/emf/EmfFields.h"

#include <QRect>

#include <bit>

namespace moLib::emf {

EmfFields& EmfFields::U8(std::uint8_t value)
{
    m_bytes.append(static_cast<char>(value));
    return *this;
}

EmfFields& EmfFields::U16(std::uint16_t value)
{
    const char bytes[2] = {static_cast<char>(value), static_cast<char>(value >> 8)};
    m_bytes.append(bytes, 2);
    return *this;
}

EmfFields& EmfFields::U32(std::uint32_t value)
{
    // 0x01020304 is stored as the bytes 04 03 02 01.
    const char bytes[4] = {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 24)};
    m_bytes.append(bytes, 4);
    return *this;
}

EmfFields& EmfFields::F32(float value)
{
    return U32(std::bit_cast<std::uint32_t>(value));
}

EmfFields& EmfFields::Rect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    I32(left);
    I32(top);
    I32(right);
    return I32(bottom);
}

EmfFields& EmfFields::Bounds(const QRect& rect)
{
    // QRect's right and bottom are the last covered pixel already.
    return Rect(rect.left(), rect.top(), rect.right(), rect.bottom());
}

EmfFields& EmfFields::Raw(const QByteArray& bytes)
{
    m_bytes.append(bytes);
    return *this;
}

EmfFields& EmfFields::Align()
{
    // Five bytes grow to eight, while a size already divisible by four stays as it is.
    while (m_bytes.size() % 4 != 0)
        U8(0);
    return *this;
}

void EmfFields::PatchU32(std::uint32_t at, std::uint32_t value)
{
    // The four bytes from at must already be written, since patching does not lengthen the buffer.
    for (int i = 0; i < 4; ++i)
        m_bytes[at + i] = static_cast<char>(value >> (8 * i));
}

}  // namespace moLib::emf
