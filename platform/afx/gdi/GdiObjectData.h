#pragma once
// Internal: the data behind a GDI object handle (HGDIOBJ points at it).
//
// An object's data lives until its owner deletes it; while a DC still has it selected
// (or saved in a SaveDC level) it is only orphaned and goes when the last DC lets go,
// so a DC never draws with freed data.

#include <QImage>
#include <memory>
#include <vector>

#include "afx/gdi/CGdiObject.h"
#include "afx/gdi/DibTypes.h"
#include "afx/gdi/LogFont.h"

enum class GdiKind { Pen, Brush, Font, Bitmap, Palette };

struct GdiObjectTag {
    explicit GdiObjectTag(GdiKind k) : kind(k) {}

    GdiKind kind;
    bool stock = false;
    LOGPEN pen;
    LOGBRUSH brush;
    LOGFONT font;
    QImage bitmap;  // ARGB32_Premultiplied
    std::vector<PALETTEENTRY> palette;

    CGdiObject* owner = nullptr;  // the object that deletes it, if any
    std::unique_ptr<CGdiObject> wrapper;  // made by FromHandle when there is no owner
    int selections = 0;  // DCs (and saved DC levels) holding it
    bool orphaned = false;  // deleted by its owner while selected
};

namespace afx {

// A DC takes or lets go of a handle; letting go of an orphaned one deletes it.
void RetainGdiObject(HGDIOBJ handle);
void ReleaseGdiObject(HGDIOBJ handle);

// A new unowned bitmap handle holding a copy of image (null for a null image).
HBITMAP MakeBitmapHandle(const QImage& image);

}  // namespace afx
