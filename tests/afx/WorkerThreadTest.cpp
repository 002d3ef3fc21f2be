// Worker threads that hand window work back to the user-interface thread; work queued behind
// the repaints runs once the windows asked to repaint have been painted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <atomic>
#include <string>

#include "afx/core/CWinThread.h"
#include "afx/core/UiThread.h"

namespace {

struct Task {
    std::atomic<bool> workerOffUi{false};
    std::atomic<bool> callbackOnUi{false};
    std::atomic<bool> done{false};
};

UINT Work(void* param)
{
    auto* task = static_cast<Task*>(param);
    task->workerOffUi = !afx::IsUiThread();
    // Blocks until the user-interface thread has run it.
    afx::RunOnUiThread([task] { task->callbackOnUi = afx::IsUiThread(); }, true);
    afx::RunOnUiThread([task] { task->done = true; }, false);
    return 7;
}

TEST(WorkerThreadTest, WorkerMarshalsToTheUiThread)
{
    Task task;
    CWinThread* thread = AfxBeginThread(Work, &task);
    ASSERT_NE(thread, nullptr);
    QElapsedTimer timer;
    timer.start();
    while (!task.done && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(task.done);
    EXPECT_TRUE(task.workerOffUi);
    EXPECT_TRUE(task.callbackOnUi);
}

TEST(WorkerThreadTest, SuspendedThreadKeptByItsOwner)
{
    Task task;
    CWinThread* thread = AfxBeginThread(Work, &task, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    thread->m_bAutoDelete = FALSE;
    DWORD code = 0;
    thread->GetExitCodeThread(&code);
    EXPECT_EQ(code, 259u);  // not started yet
    thread->ResumeThread();
    delete thread;  // waits for the procedure, which waits for the UI thread
    EXPECT_TRUE(task.callbackOnUi);
    while (!task.done)  // the last, queued callback still refers to the task
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Says when it is painted.
class PaintedWidget : public QWidget {
public:
    explicit PaintedWidget(std::string& order) : m_order(order) {}

protected:
    void paintEvent(QPaintEvent*) override { m_order += "painted "; }

private:
    std::string& m_order;
};

TEST(WorkerThreadTest, WorkQueuedBehindTheRepaintsRunsOnceTheWindowsArePainted)
{
    // A window shown and one asked to repaint, both before the event loop takes the work up: the
    // system's expose of the first and the timer of the second come after the posted events.
    std::string order;
    PaintedWidget painted(order);
    painted.resize(200, 100);
    painted.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&painted));
    QTest::qWait(50);
    order.clear();
    PaintedWidget shown(order);
    shown.resize(200, 100);
    bool ran = false;
    afx::RunOnUiThreadAfterRepaints([&] {
        order += "work ";
        ran = true;
    });
    shown.show();
    painted.update();
    QElapsedTimer timer;
    timer.start();
    while (!ran && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(order, "painted painted work ");
}

}  // namespace
