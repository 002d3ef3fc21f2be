/*
 * Turns the text beside an image into an affine placement and applies it to pixel positions. Read
 * limits the file's length, passes its text to Parse and puts the path before any reason Parse
 * gives; Extent sends the image's corners through MapX and MapY. Failures leave through Refuse, so
 * a caller may pass no error string.
 */
#include "molib/data/raster/WorldFile.h"

#include "afx/core/RegularFile.h"
#include "molib/search/ValueComparison.h"

#include <array>
#include <cmath>

namespace moLib {
namespace {

// Six numbers need far less; anything longer is not a world file.
constexpr std::size_t maxWorldFileBytes = 4096;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

std::optional<WorldFile> Refuse(std::string* error, const std::string& why)
{
    if (error)
        *error = why;
    return std::nullopt;
}

}  // namespace

std::optional<WorldFile> WorldFile::Parse(std::string_view text, std::string* error)
{
    std::array<double, 6> values{};
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    // One round more than there are numbers: the last only checks that nothing but blanks follows
    // the sixth.
    for (std::size_t i = 0; i <= values.size(); ++i) {
        while (at != end && IsBlank(*at))
            ++at;
        if (i == values.size()) {
            if (at != end)
                return Refuse(error, "多于六个数");
            break;
        }
        if (at == end)
            return Refuse(error, "只有 " + std::to_string(i) + " 个数，应有六个");
        const char* tokenEnd = at;
        while (tokenEnd != end && !IsBlank(*tokenEnd))
            ++tokenEnd;
        const std::string_view token(at, static_cast<std::size_t>(tokenEnd - at));
        const std::optional<double> number = ParseNumber(token);
        // The quoted token is cut to 40 bytes to keep the message short.
        if (!number || !std::isfinite(*number))
            return Refuse(error, "第 " + std::to_string(i + 1) + " 个值（\"" + std::string(token.substr(0, 40)) +
                                     "\"）不是有限的数");
        values[i] = *number;
        at = tokenEnd;
    }
    const WorldFile world{values[0], values[1], values[2], values[3], values[4], values[5]};
    // The signed area of one pixel: zero means the steps are parallel or one of them is zero.
    const double pixelArea = world.columnX * world.rowY - world.rowX * world.columnY;
    // Finite steps can still overflow when multiplied, as 1e200 times 1e200 does.
    if (!std::isfinite(pixelArea))
        return Refuse(error, "像素大小过大，一个像素的面积超出地图的数值范围");
    // A negative area passes, as with steps of 2 and -2 when north is up; besides zero, subnormal
    // areas such as 1e-320 are refused.
    if (!std::isnormal(pixelArea))
        return Refuse(error, "像素大小为 0，图像不占任何面积");
    return world;
}

std::optional<WorldFile> WorldFile::Read(const std::string& imagePath, std::string* error)
{
    const std::string path = imagePath + "w";
    std::string why;
    const std::unique_ptr<RegularFile> file = RegularFile::Open(path, why);
    if (!file)
        return Refuse(error, "世界文件 " + path + "：" + why);
    std::string text;
    // The extra byte lets a text of 4097 bytes be told from one of exactly 4096, which is
    // accepted.
    if (!file->ReadAll(text, maxWorldFileBytes + 1))
        return Refuse(error, "世界文件 " + path + "：读取失败");
    if (text.size() > maxWorldFileBytes)
        return Refuse(error, "世界文件 " + path + " 过长，不是六个数");
    std::optional<WorldFile> world = Parse(text, &why);
    if (!world)
        return Refuse(error, "世界文件 " + path + "：" + why);
    return world;
}

double WorldFile::MapX(double column, double row) const noexcept
{
    // The stored point is a pixel centre, at position (0.5, 0.5), hence the half steps. With
    // centreX 100, columnX 2 and rowX 0, column 0 maps to 99 and column 10 to 119.
    return centreX + columnX * (column - 0.5) + rowX * (row - 0.5);
}

double WorldFile::MapY(double column, double row) const noexcept
{
    return centreY + columnY * (column - 0.5) + rowY * (row - 0.5);
}

FeatureBox WorldFile::Extent(const RasterSize& size) const
{
    FeatureBox box;
    // All four corners are needed: once the image is turned, two opposite ones no longer bound it.
    for (const double column : {0.0, static_cast<double>(size.width)}) {
        for (const double row : {0.0, static_cast<double>(size.height)})
            box.Add(MapX(column, row), MapY(column, row));
    }
    return box;
}

}  // namespace moLib
