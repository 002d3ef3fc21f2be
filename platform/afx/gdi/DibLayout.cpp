/*
 * Reads, creates and addresses one contiguous memory block that holds two headers, a colour table
 * and pixel rows. A checked geometry links the steps: ReadDibGeometry derives it from an existing
 * block, AllocateDib lays out a new block from it, and the row functions turn it into addresses.
 * The row functions check nothing, so a block from elsewhere goes through ReadDibGeometry first.
 * The returned pointers point into the block and hold only while it stays locked.
 */
#include "afx/gdi/DibLayout.h"

#include <cstring>

namespace afx {

static_assert(kDibHeaderBytes == sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER));
static_assert(kDibColourBytes == sizeof(RGBQUAD));

std::optional<DibGeometry> ReadDibGeometry(const void* block, std::size_t blockBytes)
{
    if (!block || blockBytes < kDibHeaderBytes)
        return std::nullopt;
    BITMAPFILEHEADER file;
    BITMAPINFOHEADER info;
    // Copied out rather than read through a cast, so the block may start at any alignment.
    std::memcpy(&file, block, sizeof file);
    std::memcpy(&info, static_cast<const BYTE*>(block) + sizeof file, sizeof info);
    if (info.biSize != sizeof(BITMAPINFOHEADER) || info.biPlanes != 1 || info.biCompression != BI_RGB)
        return std::nullopt;
    // A negative height, the mark of top-down rows, is refused here along with zero sizes.
    std::optional<DibGeometry> geometry = DibGeometryFor(info.biWidth, info.biHeight, info.biBitCount);
    // At 8 bits the table has 256 entries, so the pixels must begin at 54 + 1024 = 1078. A block
    // longer than the total is accepted.
    if (!geometry || file.bfOffBits != geometry->PixelOffset() || geometry->TotalBytes() > blockBytes)
        return std::nullopt;
    return geometry;
}

HGLOBAL AllocateDib(const DibGeometry& geometry)
{
    // GHND zeroes the memory, which is why the colour table and pixels need no clearing below.
    HGLOBAL block = GlobalAlloc(GHND, geometry.TotalBytes());
    if (!block)
        return nullptr;
    void* bytes = GlobalLock(block);
    BITMAPFILEHEADER file;
    file.bfType = DIB_FILE_TYPE;
    file.bfSize = static_cast<DWORD>(geometry.TotalBytes());
    file.bfOffBits = static_cast<DWORD>(geometry.PixelOffset());
    std::memcpy(bytes, &file, sizeof file);
    BITMAPINFOHEADER* info = DibInfo(bytes);
    *info = BITMAPINFOHEADER{};
    info->biWidth = geometry.width;
    info->biHeight = geometry.height;
    info->biBitCount = static_cast<WORD>(geometry.bits);
    info->biSizeImage = static_cast<DWORD>(geometry.pixelBytes);
    info->biClrUsed = static_cast<DWORD>(geometry.colours);
    GlobalUnlock(block);
    return block;
}

BITMAPINFOHEADER* DibInfo(void* block)
{
    return reinterpret_cast<BITMAPINFOHEADER*>(static_cast<BYTE*>(block) + sizeof(BITMAPFILEHEADER));
}

RGBQUAD* DibColours(void* block)
{
    return reinterpret_cast<RGBQUAD*>(static_cast<BYTE*>(block) + kDibHeaderBytes);
}

const RGBQUAD* DibColours(const void* block)
{
    return reinterpret_cast<const RGBQUAD*>(static_cast<const BYTE*>(block) + kDibHeaderBytes);
}

const BYTE* DibPixelRow(const void* pixels, const DibGeometry& geometry, int rowFromTop)
{
    // Rows are stored bottom-up: with height 10, row 0 from the top is stored row 9.
    const std::size_t stored = static_cast<std::size_t>(geometry.height - 1 - rowFromTop);
    return static_cast<const BYTE*>(pixels) + stored * geometry.rowBytes;
}

const BYTE* DibRow(const void* block, const DibGeometry& geometry, int rowFromTop)
{
    return DibPixelRow(static_cast<const BYTE*>(block) + geometry.PixelOffset(), geometry, rowFromTop);
}

BYTE* DibRow(void* block, const DibGeometry& geometry, int rowFromTop)
{
    return const_cast<BYTE*>(DibRow(static_cast<const void*>(block), geometry, rowFromTop));
}

}  // namespace afx
