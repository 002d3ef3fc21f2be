#pragma once
// Labels a layer's features with the text of a field; can draw the features first with a
// background renderer. Labels of all layers are placed after the layers are drawn, upper layers
// first, and a label that would overlap one already placed is left out.

#include "afx/core/CString.h"
#include "molib/core/CMoDispatch.h"
#include "molib/symbols/CMoTextSymbol.h"

namespace moLib {

// A new placer: no field, a centred black default text symbol, white mask, masking off,
// duplicates allowed, placed on the anchor only, no background renderer. The members' dispatch
// ids are in molib/core/DispatchIds.h.
class CMoLabelPlacer : public CMoDispatch {
public:
    CMoLabelPlacer() = default;
    explicit CMoLabelPlacer(LPDISPATCH object) { AttachDispatch(object); }

    // Accepts "MapObjects2.LabelPlacer" only.
    BOOL CreateDispatch(const char* progID);
    void AttachDispatch(LPDISPATCH object);

    // A missing field labels nothing.
    [[nodiscard]] CString GetField() const;
    void SetField(const char* field);
    // The placer's own text symbol (changing it changes the labels).
    [[nodiscard]] CMoTextSymbol GetDefaultSymbol() const;
    // TRUE: the same text may label several features; FALSE: each text is placed once per frame.
    [[nodiscard]] BOOL GetAllowDuplicates() const;
    void SetAllowDuplicates(BOOL allow);
    // TRUE: a halo of the mask colour around the letters keeps them readable over the features.
    [[nodiscard]] BOOL GetMaskLabels() const;
    void SetMaskLabels(BOOL mask);
    // OLE colour (0x00BBGGRR) of the halo.
    [[nodiscard]] COLORREF GetMaskColor() const;
    void SetMaskColor(COLORREF colour);
    // The positions tried, in the order on, above, below the anchor (the text symbol aligns the
    // label to each); the first free one is used. With all three off the label goes on the anchor.
    [[nodiscard]] BOOL GetPlaceOn() const;
    void SetPlaceOn(BOOL place);
    [[nodiscard]] BOOL GetPlaceAbove() const;
    void SetPlaceAbove(BOOL place);
    [[nodiscard]] BOOL GetPlaceBelow() const;
    void SetPlaceBelow(BOOL place);
    // Draws the features under the labels; null for labels only. Objects that are no renderer
    // are ignored.
    [[nodiscard]] LPDISPATCH GetBackgroundRenderer() const;
    void SetBackgroundRenderer(LPDISPATCH renderer);

    // The two numeric properties the code sets (kLabelPlacerKeptProperties of DispatchIds.h):
    // accepted and kept, no effect on the drawing. Other ids throw std::invalid_argument.
    void SetProperty(long dispid, short value);
    [[nodiscard]] short GetProperty(long dispid) const;
};

}  // namespace moLib
