#include "afx/frames/MdiChildBatch.h"

#include <QMdiArea>

#include "afx/frames/CMDIFrameWnd.h"

MdiChildBatch::MdiChildBatch(CMDIFrameWnd& frame) : m_frame(frame)
{
    if (QMdiArea* area = m_frame.MdiArea()) {
        m_bAreaWasShown = !area->isHidden();
        // Hidden, the area keeps the placement of a new sub-window for its next show, where
        // it places only those that nobody has placed since.
        area->hide();
        area->viewport()->setEnabled(false);
    }
}

MdiChildBatch::~MdiChildBatch()
{
    if (QMdiArea* area = m_frame.MdiArea()) {
        // Shown while still disabled, so that the show of each sub-window activates none.
        if (m_bAreaWasShown)
            area->show();
        area->viewport()->setEnabled(true);
    }
    m_frame.MDIActivate(m_pActivate);
}
