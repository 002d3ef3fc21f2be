#pragma once
// The most memory a decoded picture may take, a setting of the whole process. It is checked
// against what a picture's header claims before any pixel is decoded, counted at 32 bits per
// pixel (what an image layer draws): a file of a few hundred bytes can claim a size that would
// take gigabytes. Larger pictures are refused with PIC_ERR_TOO_LARGE and the size in the detail.

#include <cstdint>

namespace pictolib {

inline constexpr std::uint64_t kDefaultDecodedPictureLimit = std::uint64_t{512} << 20;  // 0.5 GiB

void SetDecodedPictureLimit(std::uint64_t bytes);
[[nodiscard]] std::uint64_t DecodedPictureLimit();

}  // namespace pictolib
