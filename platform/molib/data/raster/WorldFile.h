#pragma once
// The world file beside an image: where its pixels lie on the map.

#include "molib/data/raster/RasterSource.h"
#include "molib/data/table/FeatureBox.h"

#include <optional>
#include <string>
#include <string_view>

namespace moLib {

// Named as the image's full path with "w" appended; six numbers in this order: map units per
// column in x and in y, map units per row in x and in y (y negative when north is up), and the
// centre of the upper-left pixel. The two middle terms turn the image; any placement whose
// column and row steps span an area is honoured.
struct WorldFile {
    double columnX = 0.0;
    double columnY = 0.0;
    double rowX = 0.0;
    double rowY = 0.0;
    double centreX = 0.0;  // centre of the upper-left pixel
    double centreY = 0.0;

    // nullopt, and why in error, for text that is not six finite numbers (C locale, nothing else
    // but white space), or steps that span no area (a zero scale: the image would be a line or a
    // point).
    [[nodiscard]] static std::optional<WorldFile> Parse(std::string_view text, std::string* error = nullptr);
    // Parse of the image's world file; nullopt also for a missing, unreadable or overlong file.
    [[nodiscard]] static std::optional<WorldFile> Read(const std::string& imagePath, std::string* error = nullptr);

    // The map point of an image position; (0, 0) is the outer corner of the upper-left pixel,
    // (width, height) that of the lower-right one.
    [[nodiscard]] double MapX(double column, double row) const noexcept;
    [[nodiscard]] double MapY(double column, double row) const noexcept;
    // The map extent covered by an image of that size: the box around its four outer corners.
    [[nodiscard]] FeatureBox Extent(const RasterSize& size) const;
};

}  // namespace moLib
