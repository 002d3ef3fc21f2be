/*
 * Prepares a layer's labels from one field and queues them on the drawing instead of painting them
 * itself. The wrapper's setters store their values in a LabelPlacerObject, and Draw copies those
 * settings into a LabelBatch each time it runs. An optional background renderer is run first, on
 * the same LayerDrawing. The numeric properties reached by dispatch id live in a separate array
 * that Draw does not read.
 */
#include "molib/render/CMoLabelPlacer.h"

#include "afx/gdi/GdiQt.h"
#include "molib/core/DispatchIds.h"
#include "molib/core/Factory.h"
#include "molib/render/FeatureRenderer.h"
#include "molib/render/LabelLayout.h"
#include "molib/render/LayerDrawing.h"
#include "molib/render/TextPainter.h"

#include <array>
#include <stdexcept>
#include <string>

namespace moLib {
namespace {

class LabelPlacerObject : public FeatureRenderer {
public:
    // The text symbol is made with the placer, so GetDefaultSymbol has one to return before
    // anything is set.
    LabelPlacerObject() : text(CMoTextSymbol::Make()) {}

    [[nodiscard]] std::string_view GetProgID() const override { return ProgID::LabelPlacer; }

    std::string field;
    CMoTextSymbol text;
    bool allowDuplicates = true;
    bool maskLabels = false;
    COLORREF maskColour = 0xFFFFFF;
    bool placeOn = true;
    bool placeAbove = false;
    bool placeBelow = false;
    std::shared_ptr<FeatureRenderer> background;
    // Zero-initialised, so GetProperty returns 0 for a known id that was not set.
    std::array<short, kLabelPlacerKeptProperties.size()> kept{};  // in the order of the ids

protected:
    void Draw(LayerDrawing& drawing) const override
    {
        if (background)
            background->Render(drawing);
        LabelBatch batch;
        // Built anew for each drawing, at the text resolution of the surface being drawn on, so
        // changes to the text symbol show at the next draw.
        batch.text = std::make_shared<TextPainter>(text, drawing.SurfaceTextResolution());
        // The mask is filled in only when masking is on; otherwise the batch keeps its initial
        // mask and the stored colour has no effect.
        if (maskLabels)
            batch.mask = afx::ToQColor(maskColour);
        batch.allowDuplicates = allowDuplicates;
        batch.placeOn = placeOn;
        batch.placeAbove = placeAbove;
        batch.placeBelow = placeBelow;
        drawing.QueueLabels(field, std::move(batch));
    }
};

const FactoryRegistration registration{std::string(ProgID::LabelPlacer),
                                       [] { return std::make_shared<LabelPlacerObject>(); }};

LabelPlacerObject& Of(CDispatchObject& object)
{
    return static_cast<LabelPlacerObject&>(object);
}

// The position of an id in kLabelPlacerKeptProperties is also its slot in kept, so the two arrays
// must keep the same order and length. An unknown id throws, which stops SetProperty before it
// stores anything.
std::size_t KeptSlot(long dispid)
{
    for (std::size_t i = 0; i < kLabelPlacerKeptProperties.size(); ++i) {
        if (kLabelPlacerKeptProperties[i] == dispid)
            return i;
    }
    throw std::invalid_argument("label placer: unknown property " + std::to_string(dispid));
}

}  // namespace

BOOL CMoLabelPlacer::CreateDispatch(const char* progID)
{
    return CreateAccepted(progID, {ProgID::LabelPlacer});
}
void CMoLabelPlacer::AttachDispatch(LPDISPATCH object)
{
    AttachAccepted(object, {ProgID::LabelPlacer});
}

CString CMoLabelPlacer::GetField() const
{
    return CString(Of(Object()).field);
}
void CMoLabelPlacer::SetField(const char* field)
{
    Of(Object()).field = field ? field : "";
}
CMoTextSymbol CMoLabelPlacer::GetDefaultSymbol() const
{
    return Of(Object()).text;
}
BOOL CMoLabelPlacer::GetAllowDuplicates() const
{
    return Of(Object()).allowDuplicates ? TRUE : FALSE;
}
void CMoLabelPlacer::SetAllowDuplicates(BOOL allow)
{
    // Any nonzero BOOL counts as on, so a value such as 2 reads back as TRUE; the other switches
    // do the same.
    Of(Object()).allowDuplicates = allow != FALSE;
}
BOOL CMoLabelPlacer::GetMaskLabels() const
{
    return Of(Object()).maskLabels ? TRUE : FALSE;
}
void CMoLabelPlacer::SetMaskLabels(BOOL mask)
{
    Of(Object()).maskLabels = mask != FALSE;
}
COLORREF CMoLabelPlacer::GetMaskColor() const
{
    return Of(Object()).maskColour;
}
void CMoLabelPlacer::SetMaskColor(COLORREF colour)
{
    // Keeps the low 24 bits, the three colour bytes: 0x02FF8040 is stored as 0xFF8040.
    Of(Object()).maskColour = colour & 0xFFFFFF;
}
BOOL CMoLabelPlacer::GetPlaceOn() const
{
    return Of(Object()).placeOn ? TRUE : FALSE;
}
void CMoLabelPlacer::SetPlaceOn(BOOL place)
{
    Of(Object()).placeOn = place != FALSE;
}
BOOL CMoLabelPlacer::GetPlaceAbove() const
{
    return Of(Object()).placeAbove ? TRUE : FALSE;
}
void CMoLabelPlacer::SetPlaceAbove(BOOL place)
{
    Of(Object()).placeAbove = place != FALSE;
}
BOOL CMoLabelPlacer::GetPlaceBelow() const
{
    return Of(Object()).placeBelow ? TRUE : FALSE;
}
void CMoLabelPlacer::SetPlaceBelow(BOOL place)
{
    Of(Object()).placeBelow = place != FALSE;
}
LPDISPATCH CMoLabelPlacer::GetBackgroundRenderer() const
{
    // The caller gets no ownership: the pointer may dangle once the background is replaced, unless
    // something else holds the renderer.
    return Of(Object()).background.get();
}

void CMoLabelPlacer::SetBackgroundRenderer(LPDISPATCH renderer)
{
    // Null and an object that is no renderer both end in nullptr, which removes a background set
    // before. A renderer is shared with its other owners, so the placer keeps it alive.
    Of(Object()).background = dynamic_cast<FeatureRenderer*>(renderer)
                                  ? std::static_pointer_cast<FeatureRenderer>(renderer->shared_from_this())
                                  : nullptr;
}

void CMoLabelPlacer::SetProperty(long dispid, short value)
{
    Of(Object()).kept[KeptSlot(dispid)] = value;
}
short CMoLabelPlacer::GetProperty(long dispid) const
{
    return Of(Object()).kept[KeptSlot(dispid)];
}

}  // namespace moLib
