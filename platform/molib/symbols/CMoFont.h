#pragma once
// The font holder of text symbols: face, size in points, weight, character set and styles.

#include "afx/core/Types.h"
#include "molib/core/CDispatchObject.h"

#include <memory>
#include <string>

namespace moLib {

// The description a text symbol draws with. Faces missing on this system are mapped to
// installed ones when drawing (afx/gdi/FontFaces.h).
struct FontDescription {
    std::string face = "Arial";
    long points = 12;
    short weight = 400;
    short charset = 0;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;

    friend bool operator==(const FontDescription&, const FontDescription&) = default;
};

// A new holder describes Arial, 12 points, weight 400, character set 0, no styles. Text symbols
// take a copy of the description when the font is handed to them.
class CMoFont {
public:
    CMoFont();

    void SetName(const char* face);
    void SetSize(long points);
    void SetWeight(short weight);
    void SetCharset(short charset);
    void SetItalic(BOOL italic);
    void SetUnderline(BOOL underline);
    void SetStrikethrough(BOOL strikethrough);

    // The font object text symbols accept; valid while this holder lives.
    [[nodiscard]] LPDISPATCH GetFontDispatch() const noexcept { return m_font.get(); }

private:
    std::shared_ptr<CDispatchObject> m_font;
};

// The description held by a font object from GetFontDispatch; null for any other object.
[[nodiscard]] const FontDescription* FontDescriptionOf(LPDISPATCH font);

}  // namespace moLib
