#pragma once
// Where an image layer's pixels come from. The raster codecs fill it in.

#include <memory>
#include <string>

namespace moLib {

class RasterPyramid;

struct RasterSize {
    int width = 0;
    int height = 0;
};

class RasterSource {
public:
    virtual ~RasterSource() = default;
    // The decoded image with its reduced levels (made as drawings need them); null, and why in
    // error, when the file cannot be read as an image.
    [[nodiscard]] virtual std::shared_ptr<RasterPyramid> Read(const std::string& path, std::string& error) const = 0;
};

// The source image layers use: the raster codecs (pictolib), which read every type FreeImage
// reads and refuse damaged files and sizes beyond what an image holds.
[[nodiscard]] const RasterSource& DefaultRasterSource();

}  // namespace moLib
