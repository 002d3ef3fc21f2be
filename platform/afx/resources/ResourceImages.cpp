#include "afx/resources/ResourceImages.h"

#include "afx/resources/ResourceRegistry.h"

#include <QPixmap>

#include <map>
#include <mutex>
#include <utility>

namespace afx {
namespace {

// Decoded images by the bytes they came from. Every toolbar button of every frame is cut from
// its strip, so each strip is decoded once, not once per button and window.
struct DecodedImages {
    std::mutex mutex;
    std::map<std::pair<const char*, std::size_t>, QImage> images;
};

// Never destroyed: modules unregister while statics are torn down, after this would be gone.
DecodedImages& TheDecodedImages()
{
    static auto* decoded = new DecodedImages;
    return *decoded;
}

QImage Decode(const ImageResource* image)
{
    if (!image)
        return {};
    DecodedImages& decoded = TheDecodedImages();
    std::lock_guard lock(decoded.mutex);
    const auto key = std::make_pair(image->bytes.data(), image->bytes.size());
    if (const auto it = decoded.images.find(key); it != decoded.images.end())
        return it->second;
    QImage result =
        QImage::fromData(reinterpret_cast<const uchar*>(image->bytes.data()), static_cast<int>(image->bytes.size()));
    decoded.images.emplace(key, result);
    return result;
}

}  // namespace

void ForgetDecodedImages()
{
    DecodedImages& decoded = TheDecodedImages();
    std::lock_guard lock(decoded.mutex);
    decoded.images.clear();
}

QImage LoadBitmapResource(UINT id)
{
    return Decode(FindBitmap(id));
}

QIcon LoadIconResource(UINT id)
{
    QImage image = Decode(FindIcon(id));
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

QCursor LoadCursorResource(UINT id)
{
    const ImageResource* cursor = FindCursor(id);
    QImage image = Decode(cursor);
    if (image.isNull())
        return QCursor(Qt::ArrowCursor);
    return QCursor(QPixmap::fromImage(image), cursor->hotSpotX, cursor->hotSpotY);
}

QImage ToolbarButtonImage(const ToolbarResource& toolbar, int buttonIndex)
{
    QImage strip = LoadBitmapResource(toolbar.bitmapId);
    int left = buttonIndex * toolbar.buttonWidth;
    if (strip.isNull() || buttonIndex < 0 || left + toolbar.buttonWidth > strip.width() ||
        toolbar.buttonHeight > strip.height())
        return {};
    return strip.copy(left, 0, toolbar.buttonWidth, toolbar.buttonHeight);
}

}  // namespace afx
