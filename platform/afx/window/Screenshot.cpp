#include "afx/window/Screenshot.h"

#include <QApplication>
#include <QPixmap>
#include <QSaveFile>
#include <QWidget>

#include "afx/core/FileKind.h"
#include "afx/core/IdleUpdate.h"
#include "afx/window/CWnd.h"

namespace afx {

BOOL SaveWindowScreenshot(const CWnd& window, const CString& pngPath)
{
    if (!window.m_hWnd || !OutputTargetProblem(pngPath.str()).empty())
        return FALSE;
    // Processing events without waiting never reaches the point where the idle update runs;
    // the states it sets may relayout and repaint bars, which the events then carry out.
    RunIdleUpdates();
    QApplication::processEvents();
    QWidget* topLevel = window.m_hWnd->window();
    topLevel->ensurePolished();
    const QPixmap picture = topLevel->grab();
    // The picture goes to a temporary file beside the target, which replaces the target only
    // once it is complete; without commit the temporary file is removed.
    QSaveFile file(pngPath.ToQString());
    return file.open(QIODevice::WriteOnly) && picture.save(&file, "PNG") && file.commit();
}

}  // namespace afx
