// What the host finishes between the windows it makes or closes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include "QuillMainWindowSupport.h"
#include "afx/window/WindowTimer.h"

namespace {

// Posted events, deferred deletions and the widgets' due timers (item views start them as they
// are made; left waiting, they pile up) are finished; the windows' timers do not tick.
TEST(PendingWorkTest, PostedEventsDeletionsAndDueTimersAreFinishedAndTheWindowsTimersWait)
{
    QObject context;
    bool posted = false;
    QMetaObject::invokeMethod(
        &context, [&posted] { posted = true; }, Qt::QueuedConnection);
    QPointer<QObject> doomed = new QObject;
    doomed->deleteLater();
    QTimer due;
    due.setSingleShot(true);
    bool fired = false;
    QObject::connect(&due, &QTimer::timeout, [&fired] { fired = true; });
    due.start(0);
    int ticks = 0;
    const afx::WindowTimer poll(1, [&ticks] { ++ticks; });
    QThread::msleep(20);  // both timers fall due

    FinishPendingWork();
    EXPECT_TRUE(posted);
    EXPECT_TRUE(doomed.isNull());
    EXPECT_TRUE(fired);
    EXPECT_EQ(ticks, 0);
}

}  // namespace
