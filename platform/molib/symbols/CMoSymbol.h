#pragma once
// A drawing symbol: marker, line or fill, with colour, size, style and rotation. Data only;
// SymbolPainter draws with it.

#include "afx/core/Types.h"
#include "molib/core/CMoDispatch.h"
#include "molib/symbols/CMoFont.h"

namespace moLib {

enum SymbolTypeConstants : long {
    moPointSymbol = 0,
    moLineSymbol = 1,
    moFillSymbol = 2,
};

// Styles by symbol type. Markers: 0 circle, 1 square, 2 triangle, 3 cross, 4 a character of a
// symbol font (CharacterIndex), drawn from the built-in glyph table (afx/gdi/MarkerGlyphs.h). Lines: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
// Fills: 0 solid, 1 transparent (outline only), 2 horizontal, 3 vertical, 4 upward diagonal,
// 5 downward diagonal, 6 cross, 7 diagonal cross hatching. Unknown styles draw as style 0.
enum MarkerStyleConstants : short {
    moCircleMarker = 0,
    moSquareMarker,
    moTriangleMarker,
    moCrossMarker,
    moTrueTypeMarker
};
enum LineStyleConstants : short { moSolidLine = 0, moDashLine, moDotLine, moDashDotLine, moDashDotDotLine };
enum FillStyleConstants : short {
    moSolidFill = 0,
    moTransparentFill,
    moHorizontalFill,
    moVerticalFill,
    moUpwardDiagonalFill,
    moDownwardDiagonalFill,
    moCrossFill,
    moDiagonalCrossFill
};

// A new symbol is a black circle marker of size 4 with a black outline, character 35 of an Arial
// 12-point font and no custom symbol; a changed type keeps the other values. The members'
// dispatch ids are in molib/core/DispatchIds.h.
class CMoSymbol : public CMoDispatch {
public:
    CMoSymbol() = default;
    explicit CMoSymbol(LPDISPATCH object) { AttachDispatch(object); }

    // A new symbol, not subject to the factory's failure switch.
    [[nodiscard]] static CMoSymbol Make();

    // Accepts "MapObjects2.Symbol" only.
    BOOL CreateDispatch(const char* progID);
    void AttachDispatch(LPDISPATCH object);

    [[nodiscard]] long GetSymbolType() const;
    void SetSymbolType(long type);
    // OLE colour (0x00BBGGRR).
    [[nodiscard]] COLORREF GetColor() const;
    void SetColor(COLORREF colour);
    // Markers: pixels across (font characters: points; custom bitmaps: pixels of their longer
    // side); lines: width in pixels; fills: none (their outline is one device pixel wide).
    [[nodiscard]] short GetSize() const;
    void SetSize(short size);
    [[nodiscard]] short GetStyle() const;
    void SetStyle(short style);
    // Degrees counter-clockwise (markers).
    [[nodiscard]] double GetRotation() const;
    void SetRotation(double degrees);
    [[nodiscard]] BOOL GetOutline() const;
    void SetOutline(BOOL outline);
    [[nodiscard]] COLORREF GetOutlineColor() const;
    void SetOutlineColor(COLORREF colour);
    // The font's character drawn by style 4.
    [[nodiscard]] short GetCharacterIndex() const;
    void SetCharacterIndex(short index);
    // The font of style 4. Kept for the code that reads it back; the glyph table draws the
    // character whatever the face, since the marker fonts layers name are not installed here.
    [[nodiscard]] const FontDescription& GetFont() const;
    // Copies the description of a font object (CMoFont::GetFontDispatch); other objects are ignored.
    void SetFont(LPDISPATCH font);
    // A custom symbol drawn in place of the marker (a BitmapSymbol; null: none). The slot shares
    // the object, so the caller may release it after the assignment.
    [[nodiscard]] LPDISPATCH GetCustom() const;
    void SetCustom(LPDISPATCH custom);
};

}  // namespace moLib
