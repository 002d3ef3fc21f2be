/*
 * Converts between memory blocks and QMimeData, so that code using numbered clipboard formats can
 * work on Qt's data objects. The text formats share the QMimeData text and the image formats share
 * its image; other formats are kept as raw bytes under a MIME type built from the format's name.
 * PutFormat stores a handle's contents, HasFormat tests for a format and GetFormatBlock makes a
 * new block from it. Apart from CF_HDROP, a private format must be registered before it can be
 * stored or found, since its id leads to the MIME type through the registered name.
 */
#include "afx/transfer/MimeFormats.h"

#include <QBuffer>
#include <QMimeData>
#include <QUrl>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "afx/gdi/GdiObjectData.h"

namespace {

constexpr UINT kFirstRegisteredFormat = 0xC000;

// Two maps kept in step under one mutex: ids gives the number of a name, names the reverse.
// Nothing is erased, which lets the size of ids serve as the offset of the next free number.
struct FormatRegistry {
    std::mutex mutex;
    std::map<std::string, UINT> ids;
    std::map<UINT, std::string> names;
};

FormatRegistry& Registry()
{
    static FormatRegistry registry;
    return registry;
}

// Returns a copy, because the lock ends with the function. An unknown id gives an empty string,
// which PrivateMimeType passes on as an empty type; CF_HDROP has a fixed name and needs no
// registration.
std::string NameOf(UINT format)
{
    if (format == CF_HDROP)
        return "CF_HDROP";
    FormatRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.names.find(format);
    return found == registry.names.end() ? std::string() : found->second;
}

bool IsText(UINT format)
{
    return format == CF_TEXT || format == CF_UNICODETEXT;
}

bool IsImage(UINT format)
{
    return format == CF_BITMAP || format == CF_DIB;
}

}  // namespace

UINT RegisterClipboardFormat(LPCTSTR lpszFormat)
{
    if (!lpszFormat || !*lpszFormat)
        return 0;
    FormatRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    // emplace leaves an existing entry alone, so a repeated name gets its first id back. New names
    // count up: the first gets 0xC000, the second 0xC001.
    const auto [it, added] =
        registry.ids.emplace(lpszFormat, kFirstRegisteredFormat + static_cast<UINT>(registry.ids.size()));
    if (added)
        registry.names.emplace(it->second, it->first);
    return it->second;
}

namespace afx {

// The subtype ends in the percent-encoded name: a format registered as "My Data" ends in
// My%20Data.
QString PrivateMimeType(UINT format)
{
    const std::string name = NameOf(format);
    if (name.empty())
        return QString();
    // Names may hold any characters; MIME subtypes may not.
    return QStringLiteral("application/x-geopane-") +
           QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(name.c_str()), "", "/ "));
}

bool HasFormat(const QMimeData& data, UINT format)
{
    // Data stored as CF_TEXT is also found as CF_UNICODETEXT, since both look at the same text;
    // the two image formats share in the same way.
    if (IsText(format))
        return data.hasText();
    if (IsImage(format))
        return data.hasImage();
    const QString type = PrivateMimeType(format);
    return !type.isEmpty() && data.hasFormat(type);
}

bool PutFormat(QMimeData& data, UINT format, HANDLE handle)
{
    if (!handle)
        return false;
    // A bitmap handle is not a memory block, so this case must be dealt with before BytesOf reads
    // the handle as one.
    if (format == CF_BITMAP) {
        const auto* bitmap = static_cast<HBITMAP>(handle);
        if (bitmap->kind != GdiKind::Bitmap)
            return false;
        data.setImageData(bitmap->bitmap.copy());
        return true;
    }
    const QByteArray bytes = BytesOf(static_cast<HGLOBAL>(handle));
    if (format == CF_DIB) {
        const QImage image = ImageFromPackedDib(bytes);
        if (image.isNull())
            return false;
        data.setImageData(image);
        return true;
    }
    if (format == CF_TEXT) {
        // The text ends at the first null or at the end of the block, whichever comes first, so a
        // block without a terminator is not read past its end.
        data.setText(
            QString::fromUtf8(bytes.constData(), static_cast<qsizetype>(strnlen(bytes.constData(), bytes.size()))));
        return true;
    }
    if (format == CF_UNICODETEXT) {
        const auto* units = reinterpret_cast<const char16_t*>(bytes.constData());
        qsizetype length = 0;
        // The bound counts whole 16-bit units and leaves out an odd last byte: a 7-byte block
        // yields at most 3 units.
        while (length < bytes.size() / 2 && units[length])
            ++length;
        data.setText(QString::fromUtf16(units, length));
        return true;
    }
    const QString type = PrivateMimeType(format);
    if (type.isEmpty())
        return false;
    data.setData(type, bytes);
    return true;
}

HGLOBAL GetFormatBlock(const QMimeData& data, UINT format)
{
    if (!HasFormat(data, format) || format == CF_BITMAP)
        return nullptr;
    if (format == CF_DIB)
        return BlockOf(PackedDib(ImageOf(data)));
    if (format == CF_TEXT)
        return BlockOf(data.text().toUtf8().append('\0'));
    if (format == CF_UNICODETEXT) {
        const QString text = data.text();
        // utf16() is null-terminated, so one unit beyond size() takes the terminator along: "ab"
        // makes 6 bytes.
        QByteArray bytes(reinterpret_cast<const char*>(text.utf16()), (text.size() + 1) * 2);
        return BlockOf(bytes);
    }
    return BlockOf(data.data(PrivateMimeType(format)));
}

QImage ImageOf(const QMimeData& data)
{
    return qvariant_cast<QImage>(data.imageData());
}

// Writes a BMP file into memory and drops its 14-byte file header, the reverse of
// ImageFromPackedDib. The conversion to RGB32 discards transparency.
QByteArray PackedDib(const QImage& image)
{
    if (image.isNull())
        return QByteArray();
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP");
    return file.mid(14);  // without the file header
}

QImage ImageFromPackedDib(const QByteArray& dib)
{
    // The fields read below lie within the first 40 bytes, so anything shorter is refused before
    // the reads.
    if (dib.size() < 40)
        return QImage();
    auto read32 = [&](int offset) {
        std::uint32_t value = 0;
        std::memcpy(&value, dib.constData() + offset, 4);
        return value;
    };
    auto read16 = [&](int offset) {
        std::uint16_t value = 0;
        std::memcpy(&value, dib.constData() + offset, 2);
        return value;
    };
    const std::uint32_t headerSize = read32(0);
    const std::uint16_t bitCount = read16(14);
    const std::uint32_t compression = read32(16);
    std::uint32_t colours = read32(32);
    // A count of 0 stands for the full palette at depths up to 8 bits: 8 bits give 256 entries.
    if (colours == 0 && bitCount <= 8)
        colours = 1u << bitCount;
    const std::uint32_t masks = (compression == 3 && headerSize == 40) ? 12 : 0;
    // Where the pixels start in the rebuilt file. An 8-bit image with a 40-byte header and full
    // palette gives 14 + 40 + 0 + 1024 = 1078; a 24-bit one without palette or masks gives 54.
    const std::uint32_t bitsOffset = 14 + headerSize + masks + colours * 4;

    // A BMP file is the packed DIB behind a 14-byte file header.
    QByteArray file(14, '\0');
    file[0] = 'B';
    file[1] = 'M';
    const auto fileSize = static_cast<std::uint32_t>(14 + dib.size());
    std::memcpy(file.data() + 2, &fileSize, 4);
    std::memcpy(file.data() + 10, &bitsOffset, 4);
    file.append(dib);
    return QImage::fromData(file, "BMP");
}

HGLOBAL BlockOf(const QByteArray& bytes)
{
    HGLOBAL block = GlobalAlloc(GHND, static_cast<std::size_t>(bytes.size()));
    if (!bytes.isEmpty())
        std::memcpy(GlobalLock(block), bytes.constData(), static_cast<std::size_t>(bytes.size()));
    GlobalUnlock(block);
    return block;
}

QByteArray BytesOf(HGLOBAL block)
{
    const std::size_t size = GlobalSize(block);
    if (size == 0)
        return QByteArray();
    // QByteArray copies the bytes, so the result stays valid after the block is unlocked or freed.
    QByteArray bytes(static_cast<const char*>(GlobalLock(block)), static_cast<qsizetype>(size));
    GlobalUnlock(block);
    return bytes;
}

}  // namespace afx
