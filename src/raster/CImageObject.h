#pragma once
// One raster image held as a packed device-independent bitmap (file header, info header, colour
// table, rows bottom-up padded to 4 bytes) in a movable memory block the object owns: loaded and
// saved through the raster codecs, drawn into a device context, cropped, stretched, turned,
// flipped, mirrored and changed in depth with palette reduction.
//
// Every size is checked before memory is asked for, and every operation that fails leaves the
// image as it was: a failed Load keeps the image loaded before, a transform that runs out of
// memory keeps the old pixels. GetLastError tells why the last operation failed.

#include "afx/core/CString.h"
#include "afx/core/GlobalMemory.h"
#include "afx/gdi/CPalette.h"
#include "afx/gdi/DibLayout.h"

#include <memory>
#include <optional>
#include <vector>

class CDC;

// Last error codes; a failed load takes the codec's code instead (pictolib::PicError).
constexpr int IMAGE_OK = 0;
constexpr int IMAGE_ERR_MEMORY = -50;  // out of memory, or sizes beyond what a DIB holds
constexpr int IMAGE_ERR_LOCK = -51;  // the image memory cannot be locked
constexpr int IMAGE_ERR_TYPE = -200;  // unrecognised file type
constexpr int IMAGE_ERR_NO_IMAGE = -201;  // no image loaded
constexpr int IMAGE_ERR_NO_PALETTE = -202;  // no palette could be made
constexpr int IMAGE_ERR_COLOURS = -203;  // colour count outside 1 to 256
constexpr int IMAGE_ERR_DRAW = -204;  // drawing did not draw every row
constexpr int IMAGE_ERR_ANGLE = -207;  // rotation angle other than 90, 180, 270
constexpr int IMAGE_ERR_ROTATE = -208;  // rotation failed
constexpr int IMAGE_ERR_BAD_DIB = -209;  // a block handed in is not a valid packed DIB
constexpr int IMAGE_ERR_DEPTH = -210;  // a bit count other than 1, 4, 8, 16, 24, 32

// Palette creation types (SetPaletteCreationType).
constexpr int PALETTE_POPULARITY = 0;
constexpr int PALETTE_MEDIAN_CUT = 1;
constexpr int PALETTE_FIXED = 2;

// A logical palette made with CreateLogPalette, freed with it.
struct LogPaletteDeleter {
    void operator()(LOGPALETTE* palette) const;
};
using LogPalettePtr = std::unique_ptr<LOGPALETTE, LogPaletteDeleter>;

class CImageObject {
public:
    CImageObject();
    // Constructs, then Load(path, dc, x, y).
    CImageObject(const char* path, CDC* dc, int x, int y);
    CImageObject(const CImageObject& other);
    ~CImageObject();
    // A deep copy: the image memory duplicated, the palette rebuilt from the copied colour table,
    // the logical palette and the file name copied. Out of memory: IMAGE_ERR_MEMORY, this image
    // unchanged.
    CImageObject& operator=(const CImageObject& other);

    // ".BMP", ".GIF", ".PCX", ".TGA", ".JPG", ".TIF", ".PNG", then "" ending the list.
    static const char* const szExtensions[];

    // Reads the file (its type told by its content) and, with a dc, draws it at (x, y). 1 on
    // success; 0 with the old image kept on failure.
    int Load(const char* path, CDC* dc = nullptr, int x = 0, int y = 0);
    // type -1: ExtensionIndex(path). 0 for types outside 1 to 7 or no image.
    int Save(const char* path, int type = -1);
    // The picture's size and depth from its header alone; 0 on failure (-200 for a file of no
    // type that is read).
    int GetImageInfo(const char* path, int* width, int* height, int* planes, int* bits, int* colours);
    int GetImageType(const char* path);
    [[nodiscard]] int GetImageType() const { return m_nImageType; }
    // 1 to 7 after the name's last four characters (case ignored); -1 otherwise.
    static int ExtensionIndex(const char* name);

    // x and y replace the stored position unless they are -1; the image is drawn at the zoom.
    int Draw(CDC* dc, int x = -1, int y = -1);
    // Selects the palette into the dc (not in the background) and realizes it.
    int SetPalette(CDC* dc);

    [[nodiscard]] int GetWidth() const { return m_nWidth; }
    [[nodiscard]] int GetHeight() const { return m_nHeight; }
    [[nodiscard]] int GetNumBits() const { return m_nBits; }
    [[nodiscard]] int GetNumColors() const { return m_nColors; }
    [[nodiscard]] int GetPaletteBytes() const { return m_nPaletteBytes; }
    [[nodiscard]] HGLOBAL GetDib() const { return m_hDib; }
    // Takes ownership of a packed DIB block; FALSE (IMAGE_ERR_BAD_DIB, the block stays the
    // caller's, this image unchanged) when its headers do not describe the block.
    BOOL SetDib(HGLOBAL dib);
    [[nodiscard]] CPalette* GetPalette() { return &m_Palette; }
    [[nodiscard]] LOGPALETTE* GetLogPal() const { return m_pLogPal.get(); }
    void SetLogPal(LogPalettePtr palette) { m_pLogPal = std::move(palette); }
    [[nodiscard]] float GetPicZoom() const { return m_fZoom; }
    void SetPicZoom(float zoom) { m_fZoom = zoom; }
    void SetQuality(int quality) { m_nQuality = quality; }
    [[nodiscard]] int GetPaletteCreationType() const { return m_nPaletteCreationType; }
    void SetPaletteCreationType(int type) { m_nPaletteCreationType = type; }
    [[nodiscard]] BOOL IsLoaded() const { return m_hDib != nullptr; }
    [[nodiscard]] int GetLastError() const { return m_nLastError; }
    [[nodiscard]] const CString& GetFileName() const { return m_strFileName; }

    // Copies the colour table (palette bytes) into palette; 1.
    int GetPaletteData(RGBQUAD* palette);
    // A copy of the colour table; null with IMAGE_ERR_COLOURS when the image has none.
    std::unique_ptr<RGBQUAD[]> GetPaletteData();
    // Locks the image memory and returns its address (the caller unlocks it), with the bytes of
    // one row and, when asked, those of a row of another depth and width (-1: the current width).
    void* GetDIBPointer(int* widthBytes, int newBits = 0, int* newWidthBytes = nullptr, int newWidth = -1);
    // Bytes of one row, padded to 4; 0 for a width that is not positive or too large.
    static int WidthBytes(int bits, int width);
    // A new logical palette (version 0x300) of n entries; null for a null input.
    static LogPalettePtr CreateLogPalette(const RGBQUAD* colours, int n);

    // Transforms: 1 on success, 0 on failure with the image unchanged.
    // Corners inclusive, y from the top; -1 stands for the image's own edge.
    int Crop(int x1, int y1, int x2, int y2);
    // Nearest neighbour.
    int Stretch(int width, int height);
    // 90 clockwise, 180, 270 (counter-clockwise 90).
    int Rotate(int angle);
    // Flips vertically, in place.
    int Invert();
    // Mirrors every row, in place.
    int Reverse();
    int ChangeFormat(int bits);

    // -1 stands for 0, 0, width - 1, height - 1; reversed pairs are swapped and each coordinate
    // clamped into the image. whole: the rectangle is the image; small: it is not and covers at
    // most half of it.
    void NormalizeCoordinates(int* x1, int* y1, int* x2, int* y2, int* whole, int* small);
    // The first entry at a squared distance below 2, else the nearest below 100000; 0 when none.
    static int GetNearestIndex(BYTE red, BYTE green, BYTE blue, const RGBQUAD* palette, int n);

protected:
    void InitVars(int keepPalettes = 0);
    // Width, height, planes, bits and colours from the block's info header; FALSE when the block
    // is not a valid DIB.
    BOOL ProcessImageHeader();
    int ProcessPalette();
    void KillImage();
    // The palettes of a reduction to colours entries.
    std::vector<RGBQUAD> MakeFixedPalette(int colours);
    std::vector<RGBQUAD> MakePopularityPalette(int colours, const BYTE* pixels, int bits, int width, int height);
    std::vector<RGBQUAD> MakeMedianCutPalette(int colours, const BYTE* pixels, int bits, int width, int height);
    LogPalettePtr CreatePaletteFromBitmap(int colours, const BYTE* pixels, int bits, int width, int height);
    // The GDI palette of the colour table; FALSE when the image has none.
    BOOL CreatePaletteFromDIB();
    int RotateIt(int angle);
    // The pixel of the image before a turn that lands at (x, y) of the turned one.
    [[nodiscard]] std::pair<int, int> Rotate90(int x, int y) const;
    [[nodiscard]] std::pair<int, int> Rotate270(int x, int y) const;

private:
    // The geometry of the block held; nullopt when none.
    [[nodiscard]] std::optional<afx::DibGeometry> Geometry() const;
    // Replaces the image block by a new one (the old freed) and reads its header.
    void ReplaceDib(HGLOBAL dib);
    // Null for a null palette.
    static LogPalettePtr CopyLogPalette(const LOGPALETTE* palette);
    int Fail(int error);

    int m_nLastError = IMAGE_OK;
    int m_nScreenPlanes = 1;
    int m_nScreenBits = 32;
    int m_nPaletteBytes = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nPlanes = 0;
    int m_nBits = 0;
    int m_nColors = 0;
    int m_nImageType = 0;
    int m_nX = 0;
    int m_nY = 0;
    int m_nQuality = 50;
    int m_nPaletteCreationType = PALETTE_FIXED;
    CPalette m_Palette;
    HGLOBAL m_hDib = nullptr;
    CString m_strFileName;
    LogPalettePtr m_pLogPal;
    float m_fZoom = 1.0f;
};
