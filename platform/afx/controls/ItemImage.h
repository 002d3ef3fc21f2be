#pragma once
// Internal: an image of an image list as the decoration of a list or tree item. While a
// list is set, every item keeps room for an image, as the system's controls do.

class CImageList;
class QStyleOptionViewItem;

namespace afx {

void SetItemImage(QStyleOptionViewItem* option, CImageList* images, int image);

}  // namespace afx
