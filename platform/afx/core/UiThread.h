#pragma once
// Work for the user-interface thread from any thread.

#include <functional>

namespace afx {

// Runs work on the user-interface thread: at once when called there, otherwise queued to
// its event loop; with wait the caller blocks until the work has run.
void RunOnUiThread(std::function<void()> work, bool wait);
bool IsUiThread();

}  // namespace afx
