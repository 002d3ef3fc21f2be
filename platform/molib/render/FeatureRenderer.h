#pragma once
// Base of the renderer objects a layer can hold: each one chooses how the layer's features are
// drawn; the symbols it picks do the drawing.

#include "molib/core/CDispatchObject.h"

namespace moLib {

class LayerDrawing;

class FeatureRenderer : public CDispatchObject {
public:
    // Draws the features of drawing (labels are queued on its label layout). A renderer reached
    // again while it draws (a group holding itself, directly or not) draws nothing the second time.
    void Render(LayerDrawing& drawing) const
    {
        if (m_rendering)
            return;
        // Cleared however Draw ends.
        struct Guard {
            bool& flag;
            ~Guard() { flag = false; }
        };
        m_rendering = true;
        const Guard guard{m_rendering};
        Draw(drawing);
    }

protected:
    // Never throws for a feature: a missing field or an unknown value draws with the default
    // symbol or not at all.
    virtual void Draw(LayerDrawing& drawing) const = 0;

private:
    // Breaks cycles between renderers that hold each other.
    mutable bool m_rendering = false;
};

}  // namespace moLib
