#pragma once
// Draws each feature with the symbol of its field value; values not listed get the default symbol.

#include "afx/core/CString.h"
#include "molib/core/CMoDispatch.h"
#include "molib/search/FieldValue.h"
#include "molib/symbols/CMoSymbol.h"

namespace moLib {

// Values compare as texts: a number field's value reads as its shortest text ("3", "2.5"). A
// value listed twice takes its first symbol. A null value, a missing field and an unlisted value
// take the default symbol when UseDefault is set (it is, on a new renderer), else draw nothing.
class CMoValueMapRenderer : public CMoDispatch {
public:
    CMoValueMapRenderer() = default;
    explicit CMoValueMapRenderer(LPDISPATCH object) { AttachDispatch(object); }

    // Accepts "MapObjects2.ValueMapRenderer" only.
    BOOL CreateDispatch(const char* progID);
    void AttachDispatch(LPDISPATCH object);

    [[nodiscard]] CString GetField() const;
    void SetField(const char* field);
    // The type of every symbol of the renderer, the default symbol's too.
    [[nodiscard]] long GetSymbolType() const;
    void SetSymbolType(long type);
    // Growing adds empty values with new symbols of the symbol type.
    [[nodiscard]] long GetValueCount() const;
    void SetValueCount(long count);
    // Indexes outside [0, GetValueCount()) throw std::out_of_range.
    [[nodiscard]] CString GetValue(long index) const;
    void SetValue(long index, const char* value);
    // The renderer's own symbol of the value (changing it changes the drawing).
    [[nodiscard]] CMoSymbol GetSymbol(long index) const;
    [[nodiscard]] CMoSymbol GetDefaultSymbol() const;
    [[nodiscard]] BOOL GetUseDefault() const;
    void SetUseDefault(BOOL useDefault);

    // The symbol a feature with value is drawn with; empty for none.
    [[nodiscard]] CMoSymbol SymbolFor(const FieldValue& value) const;
};

}  // namespace moLib
