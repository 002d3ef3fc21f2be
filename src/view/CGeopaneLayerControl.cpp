// The view's layer control command.

#include "afx/resources/CResourceHandle.h"
#include "legend/CLayerCtrlDlg.h"
#include "legend/CLegendView.h"
#include "view/CGeopane.h"

void CGeopane::OnMapToolsLayerControl()
{
    CResourceHandle resourceHandle;
    CLayerCtrlDlg dialog(this);
    dialog.SetView(this);
    const bool ok = dialog.DoModal() == IDOK;
    if (ok)
        m_mapMgr.ApplyAllLayerSettings();
    // Removals and order changes took effect at once, however the dialog ended.
    if (dialog.IsLegendChanged() && m_pLegendView)
        m_pLegendView->RebuildAll();
    if (ok && dialog.IsOffsetByTool())
        OffsetLayerByTool(dialog.GetOffsetLayerName());
}
