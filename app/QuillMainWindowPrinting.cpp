// Printing a map window: on the printer its print dialog chooses, or into a PDF file as a user
// would choose it in that dialog.
#include <QFile>
#include <QFileInfo>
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
    // An old file goes first, so that only a file this print writes counts as printed; what
    // cannot be removed (a folder, a file in a folder we may not change) is not printed over.
    const QFileInfo target(pdf.ToQString());
    if ((target.exists() || target.isSymLink()) && !QFile::remove(pdf.ToQString())) {
        if (error)
            error->Format("地图窗口 %s 无法打印到 %s：%s", name.GetString(), pdf.GetString(),
                          target.isDir() ? "这是一个文件夹" : "原有的文件无法替换");
        return false;
    }
    // The print dialog's answer: the PDF file, as a user would choose it.
    afx::SetPrintDialogHook([path = pdf.str()](const CPrintInfo&) {
        afx::PrintDialogAnswer answer;
        answer.pdfFile = path;
        return answer;
    });
    m_plugin.PrintMap()(window->wrapper->GetView());
    afx::SetPrintDialogHook({});
    const QFileInfo printed(pdf.ToQString());
    if (printed.isFile() && printed.size() > 0)
        return true;
    if (error)
        error->Format("地图窗口 %s 无法打印到 %s", name.GetString(), pdf.GetString());
    return false;
}
