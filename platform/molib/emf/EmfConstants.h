#pragma once
// Record types and GDI values of the enhanced metafile format that the EMF writer emits.
// (The window layer's GDI constants of the same meaning are DC values, not file values.)

#include <cstdint>

namespace moLib::emf {

enum RecordType : std::uint32_t {
    EMR_HEADER = 1,
    EMR_POLYGON = 3,
    EMR_POLYLINE = 4,
    EMR_POLYPOLYLINE = 7,
    EMR_POLYPOLYGON = 8,
    EMR_SETWINDOWEXTEX = 9,
    EMR_SETVIEWPORTEXTEX = 11,
    EMR_EOF = 14,
    EMR_SETMAPMODE = 17,
    EMR_SETBKMODE = 18,
    EMR_SETPOLYFILLMODE = 19,
    EMR_SETSTRETCHBLTMODE = 21,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_INTERSECTCLIPRECT = 30,
    EMR_SAVEDC = 33,
    EMR_RESTOREDC = 34,
    EMR_SETWORLDTRANSFORM = 35,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_ELLIPSE = 42,
    EMR_RECTANGLE = 43,
    EMR_BEGINPATH = 59,
    EMR_ENDPATH = 60,
    EMR_SELECTCLIPPATH = 67,
    EMR_EXTSELECTCLIPRGN = 75,
    EMR_STRETCHDIBITS = 81,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTW = 84,
    EMR_POLYGON16 = 86,
    EMR_POLYLINE16 = 87,
    EMR_POLYPOLYLINE16 = 90,
    EMR_POLYPOLYGON16 = 91,
    EMR_EXTCREATEPEN = 95,
    EMR_ALPHABLEND = 114,
};

// " EMF" in the header record.
constexpr std::uint32_t kSignature = 0x464D4520;
constexpr std::uint32_t kVersion = 0x00010000;

// Stock objects (the high bit marks them).
constexpr std::uint32_t kWhiteBrush = 0x80000000;
constexpr std::uint32_t kNullBrush = 0x80000005;
constexpr std::uint32_t kBlackPen = 0x80000007;
constexpr std::uint32_t kNullPen = 0x80000008;
constexpr std::uint32_t kSystemFont = 0x8000000D;

constexpr std::uint32_t kMapModeAnisotropic = 8;
constexpr std::uint32_t kBackgroundTransparent = 1;
constexpr std::uint32_t kFillAlternate = 1;
constexpr std::uint32_t kFillWinding = 2;
constexpr std::uint32_t kStretchColorOnColor = 3;
constexpr std::uint32_t kTextAlignBaselineLeft = 24;
constexpr std::uint32_t kGraphicsModeCompatible = 1;
constexpr std::uint32_t kRegionCopy = 5;
constexpr std::uint32_t kDibRgbColors = 0;
constexpr std::uint32_t kRopSourceCopy = 0x00CC0020;
constexpr std::uint32_t kBitmapRgb = 0;
constexpr std::uint8_t kBlendSourceOver = 0;
constexpr std::uint8_t kBlendSourceAlpha = 1;

// Pen styles of EXTCREATEPEN.
constexpr std::uint32_t kPenSolid = 0;
constexpr std::uint32_t kPenDash = 1;
constexpr std::uint32_t kPenDot = 2;
constexpr std::uint32_t kPenDashDot = 3;
constexpr std::uint32_t kPenDashDotDot = 4;
constexpr std::uint32_t kPenUserStyle = 7;
constexpr std::uint32_t kPenEndRound = 0x0000;
constexpr std::uint32_t kPenEndSquare = 0x0100;
constexpr std::uint32_t kPenEndFlat = 0x0200;
constexpr std::uint32_t kPenJoinRound = 0x0000;
constexpr std::uint32_t kPenJoinBevel = 0x1000;
constexpr std::uint32_t kPenJoinMiter = 0x2000;
constexpr std::uint32_t kPenGeometric = 0x00010000;

// Brush styles and hatches.
constexpr std::uint32_t kBrushSolid = 0;
constexpr std::uint32_t kBrushHatched = 2;
constexpr std::uint32_t kHatchHorizontal = 0;
constexpr std::uint32_t kHatchVertical = 1;
constexpr std::uint32_t kHatchForwardDiagonal = 2;
constexpr std::uint32_t kHatchBackwardDiagonal = 3;
constexpr std::uint32_t kHatchCross = 4;
constexpr std::uint32_t kHatchDiagonalCross = 5;

constexpr std::uint8_t kDefaultCharset = 1;

// Logical units per device pixel: coordinates keep a sixteenth of a pixel, so small markers
// and thin lines stay exact when the picture is scaled up.
constexpr int kUnitsPerPixel = 16;

}  // namespace moLib::emf
