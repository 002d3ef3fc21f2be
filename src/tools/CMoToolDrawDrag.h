#pragma once
// Base of the drawing tools whose shape is dragged between two points (line, ellipse): a left
// press puts both points at the pixel and enters the drag state, moves carry the second point
// along (the tracking layer shows the shape), the release sets it, ends the drag and commits.

#include "mapctl/CMoToolDraw.h"
#include "molib/geometry/CMoPoint.h"

class CMoToolDrawDrag : public CMoToolDraw {
public:
    // dragState: the state value while this tool's shape is dragged.
    explicit CMoToolDrawDrag(int dragState);

    void OnMouseDownInMap(short button, short shift, long x, long y) override;
    void OnMouseMoveInMap(short button, short shift, long x, long y) override;
    void OnMouseUpInMap(short button, short shift, long x, long y) override;

protected:
    [[nodiscard]] bool IsDragging() const { return m_nState == m_nDragState; }

    moLib::CMoPoint m_firstPoint;
    moLib::CMoPoint m_secondPoint;

private:
    int m_nDragState;
};
