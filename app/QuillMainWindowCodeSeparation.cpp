// The isolation distances of the code separation checks: chosen in their dialog, and every map
// window loading the checks whose distances changed again.
#include "CodeSeparationDialog.h"
#include "CodeSeparationFields.h"
#include "GeopanePlugin.h"
#include "QuillMainWindow.h"
#include "basekit/config/CSystemConfig.h"
#include "panehost/CViewBase.h"

void QuillMainWindow::OnCodeSeparation()
{
    CodeSeparationDialog dialog(g_systemConfig.GetCodeSeparateSetting(), this);
    if (dialog.exec() == QDialog::Accepted)
        SetCodeSeparation(dialog.Setting());
}

void QuillMainWindow::SetCodeSeparation(const struct_CodeSeparateSetting& setting)
{
    const int changed = ChangedCodeSeparationChecks(g_systemConfig.GetCodeSeparateSetting(), setting);
    g_systemConfig.SetCodeSeparateSetting(setting);
    if (changed == 0)
        return;
    ForgetClosedWindows();
    for (const MapWindow& window : m_windows)
        m_plugin.RespondOptionForFreqCodeLayer()(window.wrapper->GetView(), changed);
}
