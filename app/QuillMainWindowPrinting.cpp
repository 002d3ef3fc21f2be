// Printing a map window: on the printer its print dialog chooses, or into a PDF file as a user
// would choose it in that dialog; and its picture exported.
#include <string>

#include "GeopanePlugin.h"
#include "QuillMainWindow.h"
#include "QuillMainWindowSupport.h"
#include "afx/core/FileKind.h"
#include "afx/frames/Printing.h"
#include "panehost/CViewBase.h"

void QuillMainWindow::OnPrintMap()
{
    if (MapWindow* window = ActiveMapWindow())
        m_plugin.PrintMap()(window->wrapper->GetView());
}

void QuillMainWindow::OnExportMap(int picture)
{
    if (MapWindow* window = ActiveMapWindow())
        m_plugin.ExportMap()(window->wrapper->GetView(), picture);
}

bool QuillMainWindow::PrintMapWindow(const CString& name, const CString& pdf, CString* error)
{
    int cut = 0;
    const MapWindow* window = FindMapWindow(BoundedName(name, cut));
    if (!window) {
        if (error)
            error->Format("没有地图窗口 %s", name.GetString());
        return false;
    }
    // Only a regular file is replaced (removing a device node or a FIFO would be no better).
    if (const std::string problem = afx::OutputTargetProblem(pdf.str()); !problem.empty()) {
        if (error)
            *error = problem.c_str();
        return false;
    }
    // The print dialog's answer: the PDF file, as a user would choose it.
    afx::SetPrintDialogHook([path = pdf.str()](const CPrintInfo&) {
        afx::PrintDialogAnswer answer;
        answer.pdfFile = path;
        return answer;
    });
    const bool printed = m_plugin.PrintMap()(window->wrapper->GetView()) != 0;
    afx::SetPrintDialogHook({});
    if (printed)
        return true;
    if (error)
        error->Format("地图窗口 %s 无法打印到 %s", name.GetString(), pdf.GetString());
    return false;
}
