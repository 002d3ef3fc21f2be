#pragma once
// Selection and mouse tracking of a map's text boxes: every box in stacking order and the
// selected ones in the order they were selected. A press on a box selects it (alone unless it
// was selected already) and moves the selection or resizes the box; a press elsewhere clears the
// selection and may draw a rubber band that selects the boxes lying wholly inside it. The
// tracker neither makes nor deletes boxes.

#include "afx/tracking/CRectTracker.h"

#include <vector>

class CDC;
class CTrackedControl;
class CWnd;

class CTextTracker : public CRectTracker {
public:
    [[nodiscard]] CWnd* GetOwner() const { return m_pOwner; }
    void SetOwner(CWnd* owner) { m_pOwner = owner; }

    void Add(CTrackedControl* box);
    // A box the tracker does not hold is ignored.
    void Remove(CTrackedControl* box);
    [[nodiscard]] BOOL IsSelected(CTrackedControl* box) const;
    // FALSE when it is selected already.
    BOOL Select(CTrackedControl* box);
    // FALSE when it is not selected; ends its editing.
    BOOL Deselect(CTrackedControl* box);
    // Ends every box's selection and editing; how many were selected.
    int DeselectAll();
    // Around every selected box (an empty rectangle when none is).
    [[nodiscard]] RECT GetSelectionBounds() const;
    [[nodiscard]] std::vector<CTrackedControl*> GetSelected() const { return m_selected; }
    [[nodiscard]] CTrackedControl* GetLastSelected() const { return m_selected.empty() ? nullptr : m_selected.back(); }
    void Clear();
    void DrawItems(CDC* pDC);
    // TRUE when the press hit a box (selected, moved or resized it).
    BOOL OnLButtonDown(const POINT* point, BOOL allowRubberBand);

private:
    CWnd* m_pOwner = nullptr;
    std::vector<CTrackedControl*> m_items;
    std::vector<CTrackedControl*> m_selected;
};
