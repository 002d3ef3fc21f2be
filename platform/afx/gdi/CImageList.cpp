/*
 * Keeps pictures of one size as separate QImages and paints them by index through a DC's QPainter.
 * Create fixes the size and whether masks count, and has to succeed before anything can be added.
 * Strips, masked bitmaps and icons are cut or scaled to that size and go through AddImage, which
 * appends them to m_images; the Replace methods append first and then move the result into place.
 * Transparency lives in the pixels' alpha, so no separate mask is stored.
 */
#include "afx/gdi/CImageList.h"

#include <QIcon>
#include <QImage>
#include <QPainter>

#include "afx/gdi/CBitmap.h"
#include "afx/gdi/CDC.h"
#include "afx/gdi/GdiObjectData.h"
#include "afx/gdi/GdiQt.h"
#include "afx/resources/IconHandles.h"
#include "afx/resources/ResourceImages.h"

IMPLEMENT_DYNAMIC(CImageList, CObject)

namespace {

// Pixels of the mask colour become transparent.
QImage WithColorKey(QImage image, COLORREF mask)
{
    // The key holds colour bits only, so alpha is tested separately and pixels that are already
    // transparent stay as they are.
    const QRgb key = afx::ToQColor(mask).rgb() & 0x00FFFFFF;
    for (int y = 0; y < image.height(); ++y) {
        // The cast needs a 32-bit format, so the caller converts to ARGB32 first. As image is a
        // by-value copy, scanLine detaches it and the source bitmap keeps its pixels.
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((row[x] & 0x00FFFFFF) == key && qAlpha(row[x]) == 255)
                row[x] = 0;
    }
    return image;
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares QImage, and
// unique_ptr needs the complete type to delete it.
CImageList::CImageList() = default;
CImageList::~CImageList() = default;

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int /*nGrow*/)
{
    if (cx <= 0 || cy <= 0)
        return FALSE;
    // Arguments are checked before this, so a rejected size leaves the existing list untouched.
    // The background colour survives a new Create.
    DeleteImageList();
    m_cx = cx;
    m_cy = cy;
    m_masked = (nFlags & ILC_MASK) != 0;
    // nInitial only reserves room; the image count still starts at 0. A negative value is raised
    // to 0, since the cast would turn it into a huge size.
    m_images.reserve(static_cast<std::size_t>(std::max(nInitial, 0)));
    m_created = true;
    return TRUE;
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    // The strip's height becomes the image height, so only the width has to be given. CLR_NONE
    // creates a list without a mask.
    const QImage strip = afx::LoadBitmapResource(nBitmapID);
    if (strip.isNull() || !Create(cx, strip.height(), crMask == CLR_NONE ? 0 : ILC_MASK, 0, nGrow))
        return FALSE;
    CBitmap bitmap;
    bitmap.Attach(afx::MakeBitmapHandle(strip));
    return Add(&bitmap, crMask) >= 0;
}

BOOL CImageList::DeleteImageList()
{
    const bool had = m_created;
    m_images.clear();
    m_created = false;
    return had;
}

// Callers bring the picture to m_cx by m_cy first; nothing here checks the size. Premultiplied
// ARGB is the format Qt's raster engine blends fastest.
int CImageList::AddImage(const QImage& image)
{
    m_images.push_back(std::make_unique<QImage>(image.convertToFormat(QImage::Format_ARGB32_Premultiplied)));
    return static_cast<int>(m_images.size()) - 1;
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    if (!m_created || !pbmImage || !pbmImage->m_hObject)
        return -1;
    QImage strip = pbmImage->m_hObject->bitmap.convertToFormat(QImage::Format_ARGB32);
    if (m_masked && crMask != CLR_NONE)
        strip = WithColorKey(strip, crMask);
    // A strip holds width / cx images; a bitmap narrower than one image still gives one.
    const int count = std::max(1, strip.width() / m_cx);
    // With cx 16, a strip 70 wide gives 4 images and its last 6 columns are ignored. One 10 wide
    // gives a single image whose right 6 columns stay transparent.
    const int first = static_cast<int>(m_images.size());
    for (int i = 0; i < count; ++i) {
        QImage image(m_cx, m_cy, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // Source mode copies colour and alpha unchanged, so pixels cleared by the colour key stay
        // clear.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(0, 0), strip, QRect(i * m_cx, 0, m_cx, m_cy));
        painter.end();
        AddImage(image);
    }
    return first;
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    if (!m_created || !pbmImage || !pbmImage->m_hObject)
        return -1;
    if (!m_masked || !pbmMask || !pbmMask->m_hObject)
        return Add(pbmImage, CLR_NONE);
    // White mask pixels are transparent: apply the mask to a copy, then split it.
    QImage image = pbmImage->m_hObject->bitmap.convertToFormat(QImage::Format_ARGB32);
    // Only exact white counts, and image pixels outside a smaller mask stay visible.
    const QImage& mask = pbmMask->m_hObject->bitmap;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (mask.valid(x, y) && (mask.pixel(x, y) & 0x00FFFFFF) == 0x00FFFFFF)
                image.setPixel(x, y, 0);
    CBitmap masked;
    // The temporary bitmap owns the handle and frees it on return; Add has copied the pixels by
    // then. CLR_NONE keeps the second pass from keying out a colour as well.
    masked.Attach(afx::MakeBitmapHandle(image));
    return Add(&masked, CLR_NONE);
}

int CImageList::Add(HICON hIcon)
{
    if (!m_created)
        return -1;
    const QIcon icon = afx::IconOfHandle(hIcon);
    if (icon.isNull())
        return -1;
    // QIcon may return a pixmap smaller than asked for, so scaled stretches it to the exact list
    // size, ignoring the aspect ratio.
    return AddImage(icon.pixmap(m_cx, m_cy).toImage().scaled(m_cx, m_cy));
}

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask)
{
    if (nImage < 0 || nImage >= GetImageCount())
        return FALSE;
    // Appending first means a failed Add leaves the old image in place. With 5 images, replacing
    // index 2 by a strip of 3 puts the new ones at 5 to 7, moves 5 into slot 2 and cuts the list
    // back to 5.
    const int added = Add(pbmImage, pbmMask);
    if (added < 0)
        return FALSE;
    // The first image of the bitmap takes the place; any others it held are dropped.
    m_images[static_cast<std::size_t>(nImage)] = std::move(m_images[static_cast<std::size_t>(added)]);
    m_images.resize(static_cast<std::size_t>(added));
    return TRUE;
}

int CImageList::Replace(int nImage, HICON hIcon)
{
    if (nImage == -1)
        return Add(hIcon);
    if (nImage < 0 || nImage >= GetImageCount())
        return -1;
    const int added = Add(hIcon);
    if (added < 0)
        return -1;
    m_images[static_cast<std::size_t>(nImage)] = std::move(m_images.back());
    m_images.pop_back();
    return nImage;
}

BOOL CImageList::Remove(int nImage)
{
    // Emptying the list this way keeps it created, so images can be added again without another
    // Create.
    if (nImage == -1) {
        m_images.clear();
        return m_created;
    }
    if (nImage < 0 || nImage >= GetImageCount())
        return FALSE;
    // Later images move down by one, so indices a caller holds above nImage must be adjusted.
    m_images.erase(m_images.begin() + nImage);
    return TRUE;
}

int CImageList::GetImageCount() const
{
    return static_cast<int>(m_images.size());
}

BOOL CImageList::SetImageCount(UINT uNewCount)
{
    if (!m_created)
        return FALSE;
    // Growth goes through real blank images, because resize alone would add null pointers that
    // GetImage and DrawEx dereference. After the loop, resize can only shrink.
    while (m_images.size() < uNewCount) {
        QImage blank(m_cx, m_cy, QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::transparent);
        AddImage(blank);
    }
    m_images.resize(uNewCount);
    return TRUE;
}

BOOL CImageList::GetIconSize(int* cx, int* cy) const
{
    if (!m_created || !cx || !cy)
        return FALSE;
    *cx = m_cx;
    *cy = m_cy;
    return TRUE;
}

COLORREF CImageList::SetBkColor(COLORREF cr)
{
    const COLORREF previous = m_bkColor;
    m_bkColor = cr;
    return previous;
}

COLORREF CImageList::GetBkColor() const
{
    return m_bkColor;
}

QImage CImageList::GetImage(int nImage) const
{
    if (nImage < 0 || nImage >= GetImageCount())
        return QImage();
    return *m_images[static_cast<std::size_t>(nImage)];
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    return DrawEx(pDC, nImage, pt, SIZE{m_cx, m_cy}, CLR_DEFAULT, CLR_DEFAULT, nStyle);
}

BOOL CImageList::DrawEx(CDC* pDC, int nImage, POINT pt, SIZE sz, COLORREF clrBk, COLORREF /*clrFg*/, UINT nStyle)
{
    QPainter* painter = pDC ? pDC->GetPainter() : nullptr;
    if (!painter || nImage < 0 || nImage >= GetImageCount())
        return FALSE;
    // A width or height of 0 or less falls back to the list's own size.
    const QRect target(pt.x, pt.y, sz.cx > 0 ? sz.cx : m_cx, sz.cy > 0 ? sz.cy : m_cy);
    // Composition mode and opacity change below, so the DC's painter state is saved and put back
    // before returning.
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Without ILD_TRANSPARENT a masked image is drawn over the list's background colour.
    const COLORREF background = clrBk == CLR_DEFAULT ? m_bkColor : clrBk;
    if (!(nStyle & ILD_TRANSPARENT) && background != CLR_NONE)
        painter->fillRect(target, afx::ToQColor(background));
    const QImage& image = *m_images[static_cast<std::size_t>(nImage)];
    if (nStyle & ILD_MASK) {
        QImage mask = image.createAlphaMask().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        painter->drawImage(target, mask);
    }
    else {
        painter->drawImage(target, image);
        // The image is already drawn at full opacity; the tint is a second layer over it. When
        // both flags are set, 50 percent wins.
        if (nStyle & (ILD_BLEND25 | ILD_BLEND50)) {
            // Selected or focused images are blended with the highlight colour.
            painter->setOpacity((nStyle & ILD_BLEND50) ? 0.5 : 0.25);
            QImage tint = image;
            QPainter tinter(&tint);
            // SourceIn keeps the copy's alpha and replaces its colour, so the highlight covers the
            // picture's shape and not its transparent surroundings.
            tinter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tinter.fillRect(tint.rect(), afx::ToQColor(GetSysColor(COLOR_HIGHLIGHT)));
            tinter.end();
            painter->drawImage(target, tint);
        }
    }
    painter->restore();
    return TRUE;
}
