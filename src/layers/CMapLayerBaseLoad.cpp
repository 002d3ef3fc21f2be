// The layer base's load of a subject's records as point features.
#include "layers/CMapLayerBase.h"

#include "afx/window/Cursors.h"
#include "basekit/progress/CProgressWnd.h"
#include "layers/SystemStateDuringLoad.h"
#include "listenkit/ISubject.h"

BOOL CMapLayerBase::LoadSubjectPoints(ISubject* subject, const CString& caption)
{
    // Checked before BeginReload, so a missing subject or map layer leaves the present features
    // alone.
    if (!subject || GetMapLayer().IsEmpty())
        return FALSE;
    if (!BeginReload())
        return FALSE;
    CWaitCursor wait;
    CProgressWnd progress(FALSE);
    progress.GoModal(caption, 0);
    progress.SetText(caption);
    progress.SetRange(0, subject->GetRecordCount(), 1);
    {
        const SystemStateDuringLoad loading;
        AddSubjectRecords(subject, &progress);
    }
    // The new records have no labels yet, which lets ApplyLabels skip them when no label fields
    // are set.
    m_bLabelsBlank = true;
    InitRender();
    return TRUE;
}
