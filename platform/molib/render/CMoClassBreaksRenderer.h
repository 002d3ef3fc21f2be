#pragma once
// Draws each feature with the symbol of the class its numeric field value falls in.

#include "afx/core/CString.h"
#include "molib/core/CMoDispatch.h"
#include "molib/search/FieldValue.h"
#include "molib/symbols/CMoSymbol.h"

namespace moLib {

// n breaks make n + 1 classes, each closed below and open above: Symbol(0) for values below
// Break(0), Symbol(i) for Break(i - 1) <= value < Break(i), Symbol(n) for values at or above
// Break(n - 1); a value on a break belongs to the class above it. A value takes the class of the
// first break, in list order, that it lies below, so a list out of order still gives every value
// one class (the classes of the breaks that sorting would have passed stay empty). Texts are
// read as numbers; a null, a text that is no number, NaN and a missing field draw nothing. With no
// breaks every value takes Symbol(0).
class CMoClassBreaksRenderer : public CMoDispatch {
public:
    CMoClassBreaksRenderer() = default;
    explicit CMoClassBreaksRenderer(LPDISPATCH object) { AttachDispatch(object); }

    // Accepts "MapObjects2.ClassBreaksRenderer" only.
    BOOL CreateDispatch(const char* progID);
    void AttachDispatch(LPDISPATCH object);

    [[nodiscard]] CString GetField() const;
    void SetField(const char* field);
    // The type of every symbol of the renderer.
    [[nodiscard]] long GetSymbolType() const;
    void SetSymbolType(long type);
    // Growing adds breaks at 0 and new symbols of the symbol type.
    [[nodiscard]] long GetBreakCount() const;
    void SetBreakCount(long count);
    // Indexes outside [0, GetBreakCount()) throw std::out_of_range.
    [[nodiscard]] double GetBreak(long index) const;
    void SetBreak(long index, double value);
    // index in [0, GetBreakCount()]; the renderer's own symbol (changing it changes the drawing).
    [[nodiscard]] CMoSymbol GetSymbol(long index) const;

    // The symbol a feature with value is drawn with; empty for none.
    [[nodiscard]] CMoSymbol SymbolFor(const FieldValue& value) const;
};

}  // namespace moLib
