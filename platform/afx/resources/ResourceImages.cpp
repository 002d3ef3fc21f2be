#include "afx/resources/ResourceImages.h"

#include "afx/resources/ResourceRegistry.h"

#include <QPixmap>

namespace afx {
namespace {

QImage Decode(const ImageResource* image)
{
    if (!image)
        return {};
    return QImage::fromData(reinterpret_cast<const uchar*>(image->bytes.data()),
                            static_cast<int>(image->bytes.size()));
}

}  // namespace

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
