#pragma once
// Test hooks of drag and drop: a drop performed without a real drag, and a stand-in for
// the drag loop of COleDataSource::DoDragDrop.

#include <functional>

#include "afx/core/Point.h"
#include "afx/transfer/DropEffects.h"

class COleDataSource;
class CWnd;

namespace afx {

// Offers the data to the drop target registered on pTarget as a drag would: enter,
// over, then drop when the target accepts an allowed effect, else leave. Returns the
// effect of the drop (DROPEFFECT_NONE when refused or when no target is registered).
DROPEFFECT SimulateDrop(CWnd* pTarget, const COleDataSource& data, DWORD keyState, CPoint point,
                        DROPEFFECT allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);

// While set, DoDragDrop calls the hook instead of running a drag; the hook returns the
// effect. An empty function restores real drags.
using DragDropHook = std::function<DROPEFFECT(const COleDataSource& data, DROPEFFECT allowed)>;
void SetDragDropHook(DragDropHook hook);

}  // namespace afx
