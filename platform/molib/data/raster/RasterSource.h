#pragma once
// Where an image layer's pixels come from. The raster codecs fill it in.

#include <string>

class QImage;

namespace moLib {

struct RasterSize {
    int width = 0;
    int height = 0;
};

class RasterSource {
public:
    virtual ~RasterSource() = default;
    // The decoded image; a null image, and why in error, when the file cannot be read as one.
    [[nodiscard]] virtual QImage Read(const std::string& path, std::string& error) const = 0;
};

// The source image layers use: the raster codecs (pictolib), which read every type FreeImage
// reads and refuse damaged files and sizes beyond what an image holds.
[[nodiscard]] const RasterSource& DefaultRasterSource();

} // namespace moLib
