#include "molib/data/raster/RasterSource.h"

#include "molib/core/DrawingThreads.h"
#include "molib/data/raster/RasterPyramid.h"
#include "pictolib/DecodedPicture.h"

#include <QImage>

#include <sys/mman.h>

namespace moLib {
namespace {

// A blank image in memory of its own that the system may back with huge pages: the first writes
// into a raster of hundreds of megabytes then fault a few hundred times instead of hundreds of
// thousands. Null when there is no memory for it.
QImage LargeImage(int width, int height, QImage::Format format)
{
    const qsizetype rowBytes = qsizetype{width} * static_cast<qsizetype>(sizeof(QRgb));
    const std::size_t bytes = static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(height);
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return {};
    madvise(memory, bytes, MADV_HUGEPAGE);  // a hint: without it the image is the same
    auto* mapping = new std::pair<void*, std::size_t>(memory, bytes);
    return QImage(
        static_cast<uchar*>(memory), width, height, rowBytes, format,
        [](void* held) {
            const auto* block = static_cast<std::pair<void*, std::size_t>*>(held);
            munmap(block->first, block->second);
            delete block;
        },
        mapping);
}

// Rows of a decoded picture (blue, green, red and, with transparency, alpha) into an image of a
// format the painter draws fast, split over the drawing threads: a large raster's conversion
// costs a fraction of its decoding.
void CopyRows(const pictolib::DecodedPicture& picture, QImage& image)
{
    const bool alpha = picture.BytesPerPixel() == 4;
    const int width = picture.Width();
    uchar* const bits = image.bits();
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(picture.Height());
    ForDrawingRanges(static_cast<std::size_t>(picture.Height()), DrawingPartsFor(pixels),
                     [&](std::size_t begin, std::size_t end, int) {
                         for (std::size_t y = begin; y < end; ++y) {
                             const std::uint8_t* from = picture.Row(static_cast<int>(y));
                             auto* to =
                                 reinterpret_cast<QRgb*>(bits + static_cast<qsizetype>(y) * image.bytesPerLine());
                             if (alpha) {
                                 for (int x = 0; x < width; ++x, from += 4)
                                     to[x] = qPremultiply(qRgba(from[2], from[1], from[0], from[3]));
                             }
                             else {
                                 for (int x = 0; x < width; ++x, from += 3)
                                     to[x] = qRgb(from[2], from[1], from[0]);
                             }
                         }
                     });
}

class PictoRasterSource : public RasterSource {
public:
    [[nodiscard]] std::shared_ptr<RasterPyramid> Read(const std::string& path, std::string& error) const override
    {
        int code = 0;
        std::shared_ptr<pictolib::DecodedPicture> picture = pictolib::DecodedPicture::Decode(path, &code, &error);
        if (!picture)
            return nullptr;
        // Rasters are drawn as they are stored: an orientation tag would move them off their
        // world file, and the codecs do not apply one.
        QImage image =
            LargeImage(picture->Width(), picture->Height(),
                       picture->BytesPerPixel() == 4 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        if (image.isNull()) {
            error = "内存不足，无法存放图像的像素";
            return nullptr;
        }
        CopyRows(*picture, image);
        // The decoder's rows are spent: their memory, in place already, holds the reduced levels.
        const pictolib::DecodedPicture::Memory spent = picture->ReuseRowMemory();
        return std::make_shared<RasterPyramid>(image, LevelMemory{spent.bytes, spent.size, std::move(picture)});
    }
};

}  // namespace

const RasterSource& DefaultRasterSource()
{
    static const PictoRasterSource source;
    return source;
}

}  // namespace moLib
