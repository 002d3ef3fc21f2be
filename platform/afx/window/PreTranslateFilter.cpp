/*
 * Watches the input of the whole application before widgets receive it. Each key or mouse event is
 * turned into an MSG and offered to the windows through WalkPreTranslateTree, then to the
 * application hook; the first to accept it ends the event. On the way the filter records which
 * keys are down, which TrackedKeyDown reports. The filter is installed once per application object
 * and needs that object to exist.
 */
#include "afx/window/PreTranslateFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <set>

#include "afx/window/CWnd.h"
#include "afx/window/InputTranslation.h"

namespace afx {
namespace {

std::function<BOOL(MSG*)>& applicationHook()
{
    static std::function<BOOL(MSG*)> hook;
    return hook;
}

std::set<UINT>& keysDown()
{
    static std::set<UINT> keys;
    return keys;
}

class PreTranslateFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease;
        const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                           type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
        // Qt delivers the same input to its window objects as well; only the delivery to widgets
        // is looked at.
        if ((!key && !mouse) || !watched->isWidgetType())
            return false;
        // Unhandled input travels up the parents as the same event: look at it once.
        auto* input = static_cast<QInputEvent*>(event);
        // The address alone does not identify an event, since a later one can reuse it, so type
        // and timestamp must match too. The stored pointer is only compared, never followed.
        if (event == m_lastEvent && type == m_lastType && input->timestamp() == m_lastTimestamp)
            return false;
        m_lastEvent = event;
        m_lastType = type;
        m_lastTimestamp = input->timestamp();

        MSG msg;
        msg.hwnd = static_cast<QWidget*>(watched);
        if (key) {
            auto* keyEvent = static_cast<QKeyEvent*>(event);
            const UINT vk = VirtualKeyFromQt(keyEvent->key());
            if (!vk)
                return false;
            // Recorded before anyone can take the message, so a swallowed key still counts as
            // down. Repeated presses leave the set unchanged.
            if (type == QEvent::KeyPress)
                keysDown().insert(vk);
            else
                keysDown().erase(vk);
            msg.message = type == QEvent::KeyPress ? WM_KEYDOWN : WM_KEYUP;
            msg.wParam = vk;
            msg.lParam = MAKELPARAM(1, 0);
        }
        else {
            auto* mouseEvent = static_cast<QMouseEvent*>(event);
            msg.message = MouseMessage(type, mouseEvent->button());
            if (!msg.message)
                return false;
            const QPoint p = mouseEvent->position().toPoint();
            const QPoint g = mouseEvent->globalPosition().toPoint();
            msg.wParam = MouseFlags(mouseEvent->buttons(), mouseEvent->modifiers());
            // Each coordinate is cut to 16 bits with its sign kept in them: x = -5 becomes 0xFFFB
            // in the low word and does not spill into the high one.
            msg.lParam =
                MAKELPARAM(static_cast<WORD>(static_cast<short>(p.x())), static_cast<WORD>(static_cast<short>(p.y())));
            msg.pt.x = g.x();
            msg.pt.y = g.y();
        }
        // Returning true stops the event here, and neither the hook nor the widget sees it.
        if (CWnd::WalkPreTranslateTree(nullptr, &msg))
            return true;
        if (applicationHook() && applicationHook()(&msg))
            return true;
        return false;
    }

private:
    const QEvent* m_lastEvent = nullptr;
    QEvent::Type m_lastType = QEvent::None;
    quint64 m_lastTimestamp = 0;
};

}  // namespace

void InstallPreTranslateFilter()
{
    // QPointer becomes null when the application object deletes its child filter, so a later
    // application gets a new one.
    static QPointer<PreTranslateFilter> filter;
    if (filter || !qApp)
        return;
    filter = new PreTranslateFilter;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

// Replaces the earlier hook; an empty function turns this step off.
void SetApplicationPreTranslate(std::function<BOOL(MSG*)> hook)
{
    applicationHook() = std::move(hook);
}

bool TrackedKeyDown(UINT vk)
{
    return keysDown().count(vk) != 0;
}

}  // namespace afx
