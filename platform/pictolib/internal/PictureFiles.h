#pragma once
// Internal: pictures on disk as the rest of the library sees them, without FreeImage's types
// (which clash with the window layer's), so that code using afx never includes FreeImage.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace pictolib {

class ReplacementFile;

struct PictureHeader {
    int width = 0;
    int height = 0;
    int bits = 0;  // the depth it is loaded at
};

// The picture type of the file's content (PicTypes.h); 0, outcome reported, for a file that
// cannot be read or holds no picture of those types.
[[nodiscard]] int PictureTypeOf(const char* path);
// The header of a picture whose content is of the type (0: any type FreeImage reads); nullopt,
// outcome reported, when it is of another type or refused (ProbePicture).
[[nodiscard]] std::optional<PictureHeader> ReadPictureHeader(const char* path, int type);

// A decoded picture, or one to be written, held by FreeImage behind this interface.
class PictureBitmap {
public:
    enum class Depth {
        Loaded,  // the depth of Pictolib.h's loaders
        TrueColour,  // 24 bits, or 32 with transparency
    };

    ~PictureBitmap();
    PictureBitmap(const PictureBitmap&) = delete;
    PictureBitmap& operator=(const PictureBitmap&) = delete;

    // The picture in the file, whose content must be of the type (0: any type FreeImage reads);
    // null, outcome reported, on failure.
    [[nodiscard]] static std::unique_ptr<PictureBitmap> Read(const char* path, int type, Depth depth);
    // A bitmap over pixels held elsewhere, bottom-up rows of a DIB depth (16 bits: 5-5-5) pitch
    // bytes apart, which must outlive it; its palette is its own (black). Null, outcome reported,
    // for a pitch beyond FreeImage's or when memory runs out.
    [[nodiscard]] static std::unique_ptr<PictureBitmap> Wrap(std::uint8_t* pixels, int width, int height, int bits,
                                                             std::size_t pitch);

    [[nodiscard]] int Width() const;
    [[nodiscard]] int Height() const;
    [[nodiscard]] int Bits() const;
    // Entries of four bytes: blue, green, red, reserved; none above 8 bits.
    [[nodiscard]] int PaletteEntries() const;
    [[nodiscard]] std::uint8_t* Palette() const;
    [[nodiscard]] std::uint8_t* Row(int rowFromTop) const;
    // The bytes of a row's pixels, without padding.
    [[nodiscard]] std::size_t LineBytes() const;
    // The block all rows lie in, from the bottom row's start, and its size.
    [[nodiscard]] std::uint8_t* Pixels() const;
    [[nodiscard]] std::size_t PixelBytes() const;

    // Writes the picture as a file of the type, converted to a depth that type holds; quality is
    // JPEG's. False, outcome reported, on failure.
    [[nodiscard]] bool Encode(int type, int quality, ReplacementFile& file) const;

private:
    struct Held;
    explicit PictureBitmap(std::unique_ptr<Held> held);
    std::unique_ptr<Held> m_held;
};

}  // namespace pictolib
