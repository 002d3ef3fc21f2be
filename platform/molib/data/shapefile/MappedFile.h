#pragma once
// A whole file mapped read-only into memory.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace moLib {

class MappedFile {
public:
    // Open() says whether it worked; an empty file maps to an empty span.
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    [[nodiscard]] bool Open(const std::string& path);
    [[nodiscard]] std::span<const std::uint8_t> Bytes() const noexcept { return {m_data, m_size}; }

private:
    const std::uint8_t* m_data = nullptr;
    std::size_t m_size = 0;
};

}  // namespace moLib
