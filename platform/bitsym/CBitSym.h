#pragma once
// The bitmap symbol "Glyphcast.BitSym": a custom symbol that draws the picture of its bitmap
// number (BitmapPictures). Made by ProgID and put into a symbol's Custom slot.

#include "afx/core/Types.h"
#include "bitsym/BitmapNumbers.h"
#include "molib/core/CMoDispatch.h"

namespace bitsym {

inline constexpr const char* kProgID = "Glyphcast.BitSym";

class CBitSym : public moLib::CMoDispatch {
public:
    CBitSym() = default;

    // Accepts "Glyphcast.BitSym" only.
    BOOL CreateDispatch(const char* progID);
    // Shares a bitmap symbol; any other object leaves the wrapper empty.
    void AttachDispatch(LPDISPATCH object);

    // 0 on a new symbol, which draws no picture (its symbol's plain marker stands in).
    [[nodiscard]] int GetBitmapNumber() const;
    void SetBitmapNumber(int number);
};

}  // namespace bitsym
