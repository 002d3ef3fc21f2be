#include "molib/emf/BitmapRecord.h"

#include "molib/emf/EmfConstants.h"

#include <QImage>
#include <QRect>
#include <QtEndian>

#include <cstring>

namespace moLib::emf {
namespace {

constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kStretchFieldsSize = 80;
constexpr std::uint32_t kBlendFieldsSize = 108;

// BITMAPINFOHEADER of a bottom-up RGB bitmap.
QByteArray InfoHeader(const QImage& image, int bitsPerPixel, std::uint32_t pixelBytes)
{
    EmfFields fields;
    fields.U32(kInfoHeaderSize).I32(image.width()).I32(image.height());
    fields.U16(1).U16(static_cast<std::uint16_t>(bitsPerPixel));
    fields.U32(kBitmapRgb).U32(pixelBytes);
    fields.I32(0).I32(0).U32(0).U32(0);
    return fields.Data();
}

// The rows bottom first, each padded to four bytes: BGR for 24 bits, premultiplied BGRA for 32
// (an ARGB word stored little-endian).
QByteArray Pixels(const QImage& image, bool withAlpha)
{
    const QImage source =
        image.convertToFormat(withAlpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_BGR888);
    const qsizetype rowBytes = withAlpha ? source.width() * 4LL : source.width() * 3LL;
    const qsizetype stride = (rowBytes + 3) / 4 * 4;
    QByteArray pixels(stride * source.height(), '\0');
    for (int y = 0; y < source.height(); ++y) {
        char* row = pixels.data() + stride * (source.height() - 1 - y);
        if (withAlpha) {
            const auto* words = reinterpret_cast<const QRgb*>(source.constScanLine(y));
            for (int x = 0; x < source.width(); ++x) {
                const quint32 bgra = qToLittleEndian(words[x]);
                std::memcpy(row + 4LL * x, &bgra, 4);
            }
        }
        else {
            std::memcpy(row, source.constScanLine(y), static_cast<std::size_t>(rowBytes));
        }
    }
    return pixels;
}

// Whether any pixel of a premultiplied ARGB image lets the background through.
bool HasTransparency(const QImage& premultiplied)
{
    for (int y = 0; y < premultiplied.height(); ++y) {
        const auto* words = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y));
        for (int x = 0; x < premultiplied.width(); ++x) {
            if (qAlpha(words[x]) != 255)
                return true;
        }
    }
    return false;
}

}  // namespace

EmfRecord BitmapRecord(const QImage& image, const QRect& target, const QRect& bounds)
{
    // Converted once: it tells whether the alpha channel is used and gives the 32-bit pixels
    // (an alpha channel alone does not say the image lets the background through).
    const QImage premultiplied =
        image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32_Premultiplied) : QImage();
    const bool withAlpha = !premultiplied.isNull() && HasTransparency(premultiplied);
    const QByteArray pixels = Pixels(withAlpha ? premultiplied : image, withAlpha);
    const QByteArray info = InfoHeader(image, withAlpha ? 32 : 24, static_cast<std::uint32_t>(pixels.size()));
    const auto pixelBytes = static_cast<std::uint32_t>(pixels.size());
    if (!withAlpha) {
        EmfRecord record(EMR_STRETCHDIBITS);
        record.Bounds(bounds);
        record.I32(target.left()).I32(target.top());
        record.I32(0).I32(0).I32(image.width()).I32(image.height());
        record.U32(kStretchFieldsSize).U32(kInfoHeaderSize);
        record.U32(kStretchFieldsSize + kInfoHeaderSize).U32(pixelBytes);
        record.U32(kDibRgbColors).U32(kRopSourceCopy);
        record.I32(target.width()).I32(target.height());
        record.Raw(info).Raw(pixels);
        return record;
    }
    EmfRecord record(EMR_ALPHABLEND);
    record.Bounds(bounds);
    record.I32(target.left()).I32(target.top()).I32(target.width()).I32(target.height());
    // Blend function: source over, per-pixel alpha at full constant alpha.
    record.U8(kBlendSourceOver).U8(0).U8(255).U8(kBlendSourceAlpha);
    record.I32(0).I32(0);
    // The source's world transform: identity.
    record.F32(1).F32(0).F32(0).F32(1).F32(0).F32(0);
    record.U32(0);  // background colour of the source
    record.U32(kDibRgbColors);
    record.U32(kBlendFieldsSize).U32(kInfoHeaderSize);
    record.U32(kBlendFieldsSize + kInfoHeaderSize).U32(pixelBytes);
    record.I32(image.width()).I32(image.height());
    record.Raw(info).Raw(pixels);
    return record;
}

}  // namespace moLib::emf
