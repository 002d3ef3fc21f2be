#pragma once
// A text symbol: font, colour, alignment to its anchor and rotation. Data only; TextPainter
// draws with it.

#include "afx/core/Types.h"
#include "molib/core/CMoDispatch.h"
#include "molib/symbols/CMoFont.h"

namespace moLib {

// Where the text sits against its anchor point, one set of values for both directions.
// Horizontal: moAlignLeft puts the text's left edge on the anchor (the text runs right of it),
// moAlignRight its right edge. Vertical: moAlignTop hangs the text below the anchor,
// moAlignBottom stands it above. moAlignCenter centres it; a value of the other direction, or
// an unknown one, centres too.
enum AlignmentConstants : long {
    moAlignBottom = 0,
    moAlignLeft = 1,
    moAlignRight = 2,
    moAlignTop = 3,
    moAlignCenter = 4,
};

// A new text symbol is black Arial 12 points, centred both ways, not rotated. The members'
// dispatch ids are in molib/core/DispatchIds.h.
class CMoTextSymbol : public CMoDispatch {
public:
    CMoTextSymbol() = default;
    explicit CMoTextSymbol(LPDISPATCH object) { AttachDispatch(object); }

    [[nodiscard]] static CMoTextSymbol Make();

    // Accepts "MapObjects2.TextSymbol" only.
    BOOL CreateDispatch(const char* progID);
    void AttachDispatch(LPDISPATCH object);

    // OLE colour (0x00BBGGRR).
    [[nodiscard]] COLORREF GetColor() const;
    void SetColor(COLORREF colour);
    [[nodiscard]] const FontDescription& GetFont() const;
    // Copies the description of a font object (CMoFont::GetFontDispatch); other objects are ignored.
    void SetFont(LPDISPATCH font);
    [[nodiscard]] long GetHorizontalAlignment() const;
    void SetHorizontalAlignment(long alignment);
    [[nodiscard]] long GetVerticalAlignment() const;
    void SetVerticalAlignment(long alignment);
    // Degrees counter-clockwise about the anchor.
    [[nodiscard]] double GetRotation() const;
    void SetRotation(double degrees);
};

}  // namespace moLib
