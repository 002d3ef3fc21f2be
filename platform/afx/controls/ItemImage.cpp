/*
 * Puts an image list's picture into the style option used to draw an item. An image index outside
 * the list gives an empty icon, but the decoration size is still reserved, so texts stay aligned.
 */
#include "afx/controls/ItemImage.h"

#include <QPixmap>
#include <QStyleOptionViewItem>

#include "afx/gdi/CImageList.h"

namespace afx {

void SetItemImage(QStyleOptionViewItem* option, CImageList* images, int image)
{
    if (!images || !images->GetSafeHandle())
        return;
    int cx = 16;
    int cy = 16;
    images->GetIconSize(&cx, &cy);
    option->features |= QStyleOptionViewItem::HasDecoration;
    option->decorationSize = QSize(cx, cy);
    option->icon =
        image >= 0 && image < images->GetImageCount() ? QIcon(QPixmap::fromImage(images->GetImage(image))) : QIcon();
}

}  // namespace afx
