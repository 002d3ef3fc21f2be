#pragma once
// LOGFONT: the logical font record of the window layer's font calls and of the stored
// label settings. The face name holds UTF-8 bytes.

#include <cstring>
#include <string_view>

#include "afx/core/Types.h"

constexpr int LF_FACESIZE = 32;

struct LOGFONT {
    LONG lfHeight = 0;  // negative: character height in logical units
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = 400;  // 400 normal, 700 bold
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    char lfFaceName[LF_FACESIZE] = {};

    friend bool operator==(const LOGFONT&, const LOGFONT&) = default;
};
using LPLOGFONT = LOGFONT*;

namespace afx {

// The face name's bytes up to its NUL; never past the array, also when it holds no NUL.
inline std::string_view FaceNameOf(const LOGFONT& font)
{
    return {font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE)};
}

}  // namespace afx
