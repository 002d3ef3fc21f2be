/*
 * Loads a bitmap or icon resource by numeric id and returns it as a generic handle. Icons come
 * from the shared icon cache; bitmaps are decoded, optionally recoloured and resized, then wrapped
 * in a new handle.
 */
#include "afx/resources/LoadImage.h"

#include "afx/gdi/GdiObjectData.h"
#include "afx/gdi/GdiQt.h"
#include "afx/gdi/SysColors.h"
#include "afx/resources/IconHandles.h"
#include "afx/resources/ResourceImages.h"

namespace {

// Expects a 32-bit image, since rows are read as QRgb. The greys carry full alpha, so translucent
// pixels do not match.
void MapThreeDColours(QImage& image)
{
    const struct {
        QRgb grey;
        int sysColor;
    } mapping[] = {{qRgb(128, 128, 128), COLOR_3DSHADOW},
                   {qRgb(192, 192, 192), COLOR_3DFACE},
                   {qRgb(223, 223, 223), COLOR_3DLIGHT}};
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            for (const auto& entry : mapping)
                if (row[x] == entry.grey)
                    row[x] = afx::ToQColor(GetSysColor(entry.sysColor)).rgb();
    }
}

}  // namespace

HANDLE LoadImage(HINSTANCE hInst, LPCTSTR name, UINT type, int cx, int cy, UINT fuLoad)
{
    const auto id = reinterpret_cast<std::uintptr_t>(name);
    // Larger values are pointers to names, and resources are found here by number only.
    if (id > 0xFFFF)
        return nullptr;
    if (type == IMAGE_ICON)
        return const_cast<IconTag*>(LoadIcon(hInst, name));
    if (type != IMAGE_BITMAP)
        return nullptr;
    QImage image = afx::LoadBitmapResource(static_cast<UINT>(id)).convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return nullptr;
    if (fuLoad & LR_LOADMAP3DCOLORS)
        MapThreeDColours(image);
    // A zero side keeps its own length: a 32 by 16 image with cx 64 and cy 0 becomes 64 by 16,
    // without keeping proportions.
    if (cx > 0 || cy > 0)
        image = image.scaled(cx > 0 ? cx : image.width(), cy > 0 ? cy : image.height());
    return afx::MakeBitmapHandle(image);
}
