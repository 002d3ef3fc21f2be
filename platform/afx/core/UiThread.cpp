#include "afx/core/UiThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace afx {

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

}  // namespace afx
