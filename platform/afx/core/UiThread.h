#pragma once
// Work for the user-interface thread from any thread.

#include <functional>

namespace afx {

// Runs work on the user-interface thread: at once when called there, otherwise queued to
// its event loop; with wait the caller blocks until the work has run.
void RunOnUiThread(std::function<void()> work, bool wait);
// Queues work to the user-interface thread's event loop behind every repaint asked for until
// the loop takes it up (the first painting of a window shown meanwhile included), so that it
// runs once the windows are drawn; at once in a process without an application. Work still
// queued when the application ends is dropped.
void RunOnUiThreadAfterRepaints(std::function<void()> work);
bool IsUiThread();

}  // namespace afx
