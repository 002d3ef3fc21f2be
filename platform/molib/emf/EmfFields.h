#pragma once
// Little-endian fields appended to a byte buffer: the body of a record, or a structure that a
// record embeds (a logical font, a bitmap header, an object definition).

#include <QByteArray>

#include <cstdint>

class QRect;

namespace moLib::emf {

class EmfFields {
public:
    EmfFields& U8(std::uint8_t value);
    EmfFields& U16(std::uint16_t value);
    EmfFields& U32(std::uint32_t value);
    EmfFields& I32(std::int32_t value) { return U32(static_cast<std::uint32_t>(value)); }
    EmfFields& I16(std::int16_t value) { return U16(static_cast<std::uint16_t>(value)); }
    EmfFields& F32(float value);
    // A RectL: left, top, right, bottom as given.
    EmfFields& Rect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    // A RectL of the pixels rect covers, right and bottom included (the bounds fields).
    EmfFields& Bounds(const QRect& rect);
    EmfFields& Raw(const QByteArray& bytes);
    // Zero bytes up to the next multiple of four.
    EmfFields& Align();

    // The number of bytes so far: the offset of the next field.
    [[nodiscard]] std::uint32_t Size() const { return static_cast<std::uint32_t>(m_bytes.size()); }
    // Overwrites a field written earlier.
    void PatchU32(std::uint32_t at, std::uint32_t value);
    [[nodiscard]] const QByteArray& Data() const noexcept { return m_bytes; }

private:
    QByteArray m_bytes;
};

}  // namespace moLib::emf
