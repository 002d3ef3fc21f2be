#pragma once
// Writes of shapefile sets on threads of their own: who waits for them and who hears that they ended.

#include <functional>
#include <future>
#include <memory>
#include <string>

namespace moLib {

// What a write of a set came to: why it failed (empty when it did not) and the system's error
// number behind that (0 when no file operation failed).
struct SetWriteOutcome {
    std::string error;
    int errorNumber = 0;
};

// One write of the set at stem (its path without extension) on a thread of its own. The thread
// starts once the windows have been drawn (afx::RunOnUiThreadAfterRepaints), so that the write's
// buffers do not add to the drawing's; whoever waits for the write starts it at once. Until it has
// ended, WaitForSetWrites(stem) waits for it; once it has, every SetWriteWatch hears of it on the
// user-interface thread. The destructor waits for the end.
class BackgroundSetWrite {
public:
    BackgroundSetWrite(std::string stem, std::function<SetWriteOutcome()> write);
    ~BackgroundSetWrite();
    BackgroundSetWrite(const BackgroundSetWrite&) = delete;
    BackgroundSetWrite& operator=(const BackgroundSetWrite&) = delete;

    [[nodiscard]] bool HasEnded() const;
    // Starts the write if it has not started, and waits for the end; once only.
    [[nodiscard]] SetWriteOutcome Wait();

    struct Run;  // the write and its thread, shared with whoever starts it

private:
    std::shared_ptr<Run> m_run;
    std::future<SetWriteOutcome> m_outcome;
};

// Wait until no write of the set at stem, or of any set, runs in the background; on the thread
// of such a write they return at once (it is its set's only write).
void WaitForSetWrites(const std::string& stem);
void WaitForAllSetWrites();

// While it lives, ended() runs on the user-interface thread after every background write has
// ended (not at all in a process without an application object). Made and dropped on that thread.
class SetWriteWatch {
public:
    explicit SetWriteWatch(std::function<void()> ended);
    ~SetWriteWatch();
    SetWriteWatch(const SetWriteWatch&) = delete;
    SetWriteWatch& operator=(const SetWriteWatch&) = delete;

    // What the watch does when a write has ended.
    void Tell() const { m_ended(); }

private:
    std::function<void()> m_ended;
};

}  // namespace moLib
