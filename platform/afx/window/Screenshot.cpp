#include "afx/window/Screenshot.h"

#include <QPixmap>
#include <QWidget>

#include "afx/window/CWnd.h"

namespace afx {

BOOL SaveWindowScreenshot(const CWnd& window, const CString& pngPath)
{
    if (!window.m_hWnd)
        return FALSE;
    QWidget* topLevel = window.m_hWnd->window();
    topLevel->ensurePolished();
    return topLevel->grab().save(pngPath.ToQString(), "PNG");
}

}  // namespace afx
