#pragma once
// Base of the seven automatic coverage-problem layers: the samples on problem road segments of one
// category, the segments as lines and the highlight of the host's choice.

#include "coverage/CCoverageLayer.h"

// Not built yet: its segments, category and drawing come with the automatic coverage problems.
class CAutoCoverLayer : public CCoverageLayer {
public:
    explicit CAutoCoverLayer(CGeopane* view) : CCoverageLayer(view) {}

    // The field the layer's default setting labels its samples with. Not built yet: comes with
    // the automatic coverage problems; no field.
    virtual CString GetValueFieldName() { return CString(); }

    // Whether the Ctrl key is held while the verify tool is current.
    void SetCtrlKey(BYTE pressed) noexcept { m_bCtrlKey = pressed; }
    [[nodiscard]] BYTE GetCtrlKey() const noexcept { return m_bCtrlKey; }

private:
    BYTE m_bCtrlKey = 0;
};
