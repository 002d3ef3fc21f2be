// CImageObject: life, files and accessors.
#include "raster/CImageObject.h"

#include "pictolib/PicErrors.h"
#include "pictolib/Pictolib.h"

#include <cstring>

namespace {

// A codec's loader, writer and header reader, by image type.
struct Codec {
    // The block returned belongs to the caller: Load hands it to ReplaceDib, and from then on
    // KillImage frees it. Null means failure.
    HGLOBAL (*load)(const char*);
    // All writers share this signature so that Save can call them alike, but only SaveJPG makes
    // use of the quality.
    int (*save)(const char*, HGLOBAL, int quality);
    int (*info)(const char*, int*, int*, int*, int*, int*);
};

// Adapts a writer without a quality argument to the signature of Codec::save. The writer is a
// template argument, so each one gets its own plain function whose address fits the table.
template <int (*Save)(const char*, HGLOBAL)>
int SaveIgnoringQuality(const char* path, HGLOBAL dib, int)
{
    return Save(path, dib);
}

const Codec* CodecOf(int type)
{
    // The order of the rows is the type number less one, and szExtensions follows the same order.
    // A codec put in the middle would shift the types of all those behind it.
    static const Codec codecs[] = {
        {LoadBMP, SaveIgnoringQuality<SaveBMP>, GetBMPInfo},
        {LoadGIF, SaveIgnoringQuality<SaveGIF>, GetGIFInfo},
        {LoadPCX, SaveIgnoringQuality<SavePCX>, GetPCXInfo},
        {LoadTGA, SaveIgnoringQuality<SaveTGA>, GetTGAInfo},
        {LoadJPG, SaveJPG, GetJPGInfo},
        {LoadTIF, SaveIgnoringQuality<SaveTIF>, GetTIFInfo},
        {LoadPNG, SaveIgnoringQuality<SavePNG>, GetPNGInfo},
    };
    // Types outside the table, such as the -1 of ExtensionIndex for an unknown name, give null,
    // which Save turns into IMAGE_ERR_TYPE.
    return type >= PIC_TYPE_BMP && type <= PIC_TYPE_PNG ? &codecs[type - 1] : nullptr;
}

// The type of a file's content; 0 with the error to report otherwise (-200 for content of no
// type that is read, the codec's code for a file that cannot be read at all).
int TypeOf(const char* path, int& error)
{
    // The library's last error is read straight after FileType, before another library call can
    // replace it. On success error is left as the caller set it.
    const int type = FileType(path);
    if (type == 0)
        error = GetLastPicLibError() == pictolib::PIC_ERR_OPEN ? pictolib::PIC_ERR_OPEN : IMAGE_ERR_TYPE;
    return type;
}

}  // namespace

// The position plus one is the image type: ".JPG" stands at index 4 and is type 5, which CodecOf
// finds in its row 4. Both lists must change together.
const char* const CImageObject::szExtensions[] = {".BMP", ".GIF", ".PCX", ".TGA", ".JPG", ".TIF", ".PNG", ""};

void LogPaletteDeleter::operator()(LOGPALETTE* palette) const
{
    // The memory was allocated as a BYTE array, larger than the declared LOGPALETTE, so it must be
    // released as one.
    delete[] reinterpret_cast<BYTE*>(palette);
}

CImageObject::CImageObject()
{
    InitVars();
}

CImageObject::CImageObject(const char* path, CDC* dc, int x, int y)
{
    InitVars();
    // A constructor returns nothing, so a failed load shows only in IsLoaded and GetLastError; the
    // object is then empty but usable.
    Load(path, dc, x, y);
}

CImageObject::CImageObject(const CImageObject& other)
{
    // The assignment below frees the block held, which is still null here through its member
    // initializer. When memory runs out the new object stays empty with IMAGE_ERR_MEMORY.
    InitVars();
    *this = other;
}

CImageObject::~CImageObject()
{
    KillImage();
}

CImageObject& CImageObject::operator=(const CImageObject& other)
{
    // Without this test KillImage would free the very block that is being copied from.
    if (this == &other)
        return *this;
    // The pixels are duplicated before anything of this image is given up, so that the failure
    // path can return with the old image still whole.
    HGLOBAL copy = nullptr;
    if (other.m_hDib) {
        copy = GlobalAlloc(GHND, GlobalSize(other.m_hDib));
        if (!copy) {
            Fail(IMAGE_ERR_MEMORY);
            return *this;
        }
        std::memcpy(GlobalLock(copy), GlobalLock(other.m_hDib), GlobalSize(other.m_hDib));
        GlobalUnlock(copy);
        GlobalUnlock(other.m_hDib);
    }
    LogPalettePtr logPalette = CopyLogPalette(other.m_pLogPal.get());
    KillImage();
    // InitVars does not touch the memory handle, so KillImage has to come first to free the block.
    InitVars();
    m_nQuality = other.m_nQuality;
    m_nPaletteCreationType = other.m_nPaletteCreationType;
    m_nImageType = other.m_nImageType;
    m_nX = other.m_nX;
    m_nY = other.m_nY;
    m_fZoom = other.m_fZoom;
    m_strFileName = other.m_strFileName;
    m_pLogPal = std::move(logPalette);
    if (copy) {
        // Width, height, depth and colour count are not copied one by one: ReplaceDib reads them
        // again from the copied headers.
        ReplaceDib(copy);
        ProcessPalette();
        CreatePaletteFromDIB();
    }
    m_nLastError = IMAGE_OK;
    return *this;
}

// Resets the describing fields to those of an empty image. A nonzero keepPalettes spares the
// logical palette and also the file name. The image block and the GDI palette are left alone,
// being the business of KillImage.
void CImageObject::InitVars(int keepPalettes)
{
    m_nLastError = IMAGE_OK;
    m_nPaletteBytes = 0;
    m_nWidth = m_nHeight = m_nPlanes = m_nBits = m_nColors = 0;
    m_nImageType = 0;
    m_nX = m_nY = 0;
    m_nQuality = 50;
    m_nPaletteCreationType = PALETTE_FIXED;
    m_fZoom = 1.0f;
    if (!keepPalettes) {
        m_strFileName.Empty();
        m_pLogPal.reset();
    }
}

void CImageObject::KillImage()
{
    if (m_hDib)
        GlobalFree(m_hDib);
    m_hDib = nullptr;
    m_Palette.DeleteObject();
}

// Always returns 0, so functions returning int or BOOL can store the code and report failure in
// one statement.
int CImageObject::Fail(int error)
{
    m_nLastError = error;
    return 0;
}

// Reads the headers anew at each call. Lock and unlock are paired here, and since locks on a
// movable block are counted, a caller's own lock survives the call.
std::optional<afx::DibGeometry> CImageObject::Geometry() const
{
    if (!m_hDib)
        return std::nullopt;
    const std::optional<afx::DibGeometry> geometry = afx::ReadDibGeometry(GlobalLock(m_hDib), GlobalSize(m_hDib));
    GlobalUnlock(m_hDib);
    return geometry;
}

// The fields are written only once the headers have proved valid, so a FALSE leaves the earlier
// values standing.
BOOL CImageObject::ProcessImageHeader()
{
    const std::optional<afx::DibGeometry> geometry = Geometry();
    if (!geometry)
        return FALSE;
    m_nWidth = geometry->width;
    m_nHeight = geometry->height;
    m_nPlanes = 1;
    m_nBits = geometry->bits;
    m_nColors = geometry->colours;
    return TRUE;
}

// Takes over the block without checking it, which is why SetDib validates first. The palette bytes
// set here are provisional: ProcessPalette, which the callers run next, makes them 0 for images
// deeper than 8 bits.
void CImageObject::ReplaceDib(HGLOBAL dib)
{
    KillImage();
    m_hDib = dib;
    ProcessImageHeader();
    m_nPaletteBytes = m_nColors * static_cast<int>(sizeof(RGBQUAD));
}

BOOL CImageObject::SetDib(HGLOBAL dib)
{
    // The headers are checked against the real size of the block before ownership passes; up to
    // ReplaceDib the caller still has to free it.
    const std::optional<afx::DibGeometry> geometry =
        dib ? afx::ReadDibGeometry(GlobalLock(dib), GlobalSize(dib)) : std::nullopt;
    if (dib)
        GlobalUnlock(dib);
    if (!geometry)
        return Fail(IMAGE_ERR_BAD_DIB);
    ReplaceDib(dib);
    ProcessPalette();
    m_nLastError = IMAGE_OK;
    return TRUE;
}

int CImageObject::Load(const char* path, CDC* dc, int x, int y)
{
    int error = IMAGE_OK;
    const int type = TypeOf(path, error);
    if (type == 0)
        return Fail(error);
    // The new image is read completely before the old one is released, so both are in memory for a
    // moment.
    HGLOBAL dib = CodecOf(type)->load(path);
    if (!dib)
        return Fail(GetLastPicLibError());
    ReplaceDib(dib);
    // The logical palette described the previous image and must not outlive it.
    m_pLogPal.reset();
    m_strFileName = path;
    m_nImageType = type;
    ProcessPalette();
    m_nLastError = IMAGE_OK;
    // A drawing that fails changes the last error but not the result, which tells of the loading
    // alone.
    if (dc)
        Draw(dc, x, y);
    return 1;
}

int CImageObject::Save(const char* path, int type)
{
    if (!m_hDib)
        return Fail(IMAGE_ERR_NO_IMAGE);
    // For "scan.tif" the extension is found at index 5, giving type 6 and so the TIF writer.
    if (type == -1)
        type = ExtensionIndex(path);
    const Codec* codec = CodecOf(type);
    if (!codec)
        return Fail(IMAGE_ERR_TYPE);
    m_nImageType = type;
    m_strFileName = path;
    const int saved = codec->save(path, m_hDib, m_nQuality);
    m_nLastError = saved ? IMAGE_OK : GetLastPicLibError();
    return saved;
}

int CImageObject::GetImageInfo(const char* path, int* width, int* height, int* planes, int* bits, int* colours)
{
    int error = IMAGE_OK;
    const int type = TypeOf(path, error);
    if (type == 0)
        return Fail(error);
    const int read = CodecOf(type)->info(path, width, height, planes, bits, colours);
    m_nLastError = read ? IMAGE_OK : GetLastPicLibError();
    return read;
}

int CImageObject::GetImageType(const char* path)
{
    return FileType(path);
}

// Just the last four characters count, so "photo.jpeg" is compared as "jpeg", matches nothing and
// gives -1, while "photo.JPG" gives 5.
int CImageObject::ExtensionIndex(const char* name)
{
    const CString text(name ? name : "");
    if (text.GetLength() < 4)
        return -1;
    const CString last = text.Right(4);
    for (int i = 0; szExtensions[i][0] != '\0'; ++i) {
        if (last.CompareNoCase(szExtensions[i]) == 0)
            return i + 1;
    }
    return -1;
}

int CImageObject::GetPaletteData(RGBQUAD* palette)
{
    if (!m_hDib)
        return Fail(IMAGE_ERR_NO_IMAGE);
    // The caller's buffer must hold GetPaletteBytes bytes. With a null buffer or an image without
    // palette bytes nothing is copied and the result is still 1.
    if (palette && m_nPaletteBytes > 0) {
        std::memcpy(palette, afx::DibColours(GlobalLock(m_hDib)), static_cast<std::size_t>(m_nPaletteBytes));
        GlobalUnlock(m_hDib);
    }
    return 1;
}

std::unique_ptr<RGBQUAD[]> CImageObject::GetPaletteData()
{
    if (!m_hDib) {
        Fail(IMAGE_ERR_NO_IMAGE);
        return nullptr;
    }
    // The range is tested before the allocation, so the array always has one entry for each colour
    // of the table.
    if (m_nColors < 1 || m_nColors > 256) {
        Fail(IMAGE_ERR_COLOURS);
        return nullptr;
    }
    std::unique_ptr<RGBQUAD[]> palette(new (std::nothrow) RGBQUAD[static_cast<std::size_t>(m_nColors)]);
    if (!palette) {
        Fail(IMAGE_ERR_MEMORY);
        return nullptr;
    }
    GetPaletteData(palette.get());
    return palette;
}

void* CImageObject::GetDIBPointer(int* widthBytes, int newBits, int* newWidthBytes, int newWidth)
{
    if (!m_hDib) {
        Fail(IMAGE_ERR_NO_IMAGE);
        return nullptr;
    }
    // On success the lock is left in place, since the address is valid only as long as it is held;
    // every successful call needs one GlobalUnlock.
    void* block = GlobalLock(m_hDib);
    if (!block) {
        Fail(IMAGE_ERR_LOCK);
        return nullptr;
    }
    if (widthBytes)
        *widthBytes = WidthBytes(m_nBits, m_nWidth);
    // Only a size is worked out for the other depth and width; the image itself is not converted.
    if (newWidthBytes)
        *newWidthBytes = WidthBytes(newBits, newWidth == -1 ? m_nWidth : newWidth);
    return block;
}

int CImageObject::WidthBytes(int bits, int width)
{
    if (afx::IsDibBitCount(bits)) {
        // A 24-bit row of 5 pixels has 15 bytes and is padded to 16. A result too large for an int
        // is reported as 0.
        const std::optional<std::size_t> bytes = afx::DibRowBytes(bits, width);
        return bytes && *bytes <= static_cast<std::size_t>(INT32_MAX) ? static_cast<int>(*bytes) : 0;
    }
    // Any other bit count: a byte a pixel.
    return width > 0 && width <= INT32_MAX - 3 ? (width + 3) / 4 * 4 : 0;
}
