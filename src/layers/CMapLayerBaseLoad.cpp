// The layer base's load of a subject's records as point features.
#include "layers/CMapLayerBase.h"

#include "afx/window/Cursors.h"
#include "basekit/progress/CProgressWnd.h"
#include "layers/SystemStateDuringLoad.h"
#include "listenkit/ISubject.h"

BOOL CMapLayerBase::LoadSubjectPoints(ISubject* subject)
{
    static const CString kLoadText("初始化地图数据...");
    if (!subject || GetMapLayer().IsEmpty())
        return FALSE;
    if (!BeginReload())
        return FALSE;
    CWaitCursor wait;
    CProgressWnd progress(FALSE);
    progress.GoModal(kLoadText, 0);
    progress.SetText(kLoadText);
    progress.SetRange(0, subject->GetRecordCount(), 1);
    {
        const SystemStateDuringLoad loading;
        AddSubjectRecords(subject, &progress);
    }
    m_bLabelsBlank = true;
    InitRender();
    return TRUE;
}
