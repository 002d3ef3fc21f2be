/*
 * Turns a requested face name into an ordered list of font families that ends with the CJK one.
 */
#include "afx/gdi/FontFaces.h"

#include <algorithm>
#include <array>

namespace afx {
namespace {

// fonts-wqy-microhei: compact, complete GB coverage.
const QString kCjkFamily = QStringLiteral("WenQuanYi Micro Hei");

constexpr std::array<std::string_view, 5> kDialogFaces = {"MS Shell Dlg", "MS Shell Dlg 2", "MS Sans Serif",
                                                          "Microsoft Sans Serif", "System"};

bool IsAscii(std::string_view text)
{
    // The cast matters where char is signed: bytes from 0x80 up would be negative and pass as
    // ASCII.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

QStringList FontFamiliesForFace(std::string_view face)
{
    // The dialog faces match exactly, case included, so "system" is kept as a family.
    if (face.empty() || !IsAscii(face) ||
        std::find(kDialogFaces.begin(), kDialogFaces.end(), face) != kDialogFaces.end())
        return {kCjkFamily};
    return {QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size())), kCjkFamily};
}

}  // namespace afx
