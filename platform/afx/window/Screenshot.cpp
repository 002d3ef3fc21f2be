#include "afx/window/Screenshot.h"

#include <QApplication>
#include <QFileInfo>
#include <QPixmap>
#include <QSaveFile>
#include <QWidget>

#include "afx/core/FileKind.h"
#include "afx/core/IdleUpdate.h"
#include "afx/window/CWnd.h"

namespace afx {

const char* ScreenshotFormatOf(const CString& path)
{
    const QString extension = QFileInfo(path.ToQString()).suffix().toLower();
    if (extension == QLatin1String("png"))
        return "PNG";
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
        return "JPEG";
    if (extension == QLatin1String("bmp"))
        return "BMP";
    return nullptr;
}

BOOL SaveWindowScreenshot(const CWnd& window, const CString& path)
{
    const char* format = ScreenshotFormatOf(path);
    if (!window.m_hWnd || !format || !OutputTargetProblem(path.str()).empty())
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
    QSaveFile file(path.ToQString());
    return file.open(QIODevice::WriteOnly) && picture.save(&file, format) && file.commit();
}

}  // namespace afx
