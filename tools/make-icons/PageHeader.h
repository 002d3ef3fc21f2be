#pragma once
// The header picture of a printed map page.

#include <QImage>

namespace icons {

// 1437 x 560 pixels: the product caption and the page's title over a rule. Drawn without the
// greys that loading a bitmap resource turns into system colours.
QImage PageHeaderImage();

}  // namespace icons
