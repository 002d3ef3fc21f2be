#pragma once
// A picture decoded whole into true-colour rows, for code that draws or converts it (image
// layers): the same checks as Pictolib.h's loaders, without a DIB copy. Any type that FreeImage
// reads is decoded, not only those of Pictolib.h.

#include <cstdint>
#include <memory>
#include <string>

namespace pictolib {

class PictureBitmap;

class DecodedPicture {
public:
    ~DecodedPicture();
    DecodedPicture(const DecodedPicture&) = delete;
    DecodedPicture& operator=(const DecodedPicture&) = delete;

    // Null on failure, with the PicError code and a developer's reason in the outputs.
    [[nodiscard]] static std::unique_ptr<DecodedPicture> Decode(const std::string& path, int* error, std::string* why);

    [[nodiscard]] int Width() const;
    [[nodiscard]] int Height() const;
    // 3 (blue, green, red) or 4 (blue, green, red, alpha: the picture has transparency).
    [[nodiscard]] int BytesPerPixel() const;
    // The row'th row from the top.
    [[nodiscard]] const std::uint8_t* Row(int row) const;

    // The memory the rows lie in, handed to a caller that has read every row it needs and has a
    // use for memory already in place (a raster's reduced copies): writing it spoils the rows.
    // It lives as long as this object.
    struct Memory {
        std::uint8_t* bytes;
        std::size_t size;
    };
    [[nodiscard]] Memory ReuseRowMemory();

private:
    explicit DecodedPicture(std::unique_ptr<PictureBitmap> picture);
    std::unique_ptr<PictureBitmap> m_picture;
};

}  // namespace pictolib
