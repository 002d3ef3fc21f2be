#include "afx/core/UiThread.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QThread>
#include <QTimer>

#include <chrono>

namespace afx {

namespace {

// Repaints are posted at Qt::LowEventPriority; what is posted below it is delivered after them.
constexpr int kBehindRepaints = Qt::LowEventPriority - 1;
// Some repaints come after the posted events: a window just shown is painted when the system
// exposes it, and a repaint asked for is delivered on a timer (5 ms in Qt's platform windows). A
// longer timer, started once the posted events are delivered, fires after both.
constexpr std::chrono::milliseconds kBehindRepaintTimers{10};

// Receives one posted event, then runs its work on a timer and goes; a child of the application,
// so that work never delivered goes with it.
class LateWork : public QObject {
public:
    LateWork(std::function<void()> work, QObject* parent) : QObject(parent), m_work(std::move(work)) {}

    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        QTimer::singleShot(kBehindRepaintTimers, this, [this] {
            m_work();
            deleteLater();
        });
        return true;
    }

private:
    std::function<void()> m_work;
};

}  // namespace

bool IsUiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void RunOnUiThread(std::function<void()> work, bool wait)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || IsUiThread()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(app, std::move(work), wait ? Qt::BlockingQueuedConnection : Qt::QueuedConnection);
}

void RunOnUiThreadAfterRepaints(std::function<void()> work)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        work();
        return;
    }
    RunOnUiThread(
        [app, work = std::move(work)]() mutable {
            QCoreApplication::postEvent(new LateWork(std::move(work), app), new QEvent(QEvent::User), kBehindRepaints);
        },
        false);
}

}  // namespace afx
