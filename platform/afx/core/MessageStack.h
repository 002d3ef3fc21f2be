#pragma once
// Internal: the messages being handled on this thread, innermost last, so that
// Default() knows what it defaults and whether Qt should finish the job.

#include "afx/core/Types.h"

class CWnd;

namespace afx {

struct CurrentMessage {
    CWnd* wnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    bool fromQtEvent = false;  // translated from a Qt event rather than sent
    bool runQtDefault = false;  // set by Default(): let Qt handle the event afterwards
};

// Pushes a message for the lifetime of the guard.
class MessageScope {
public:
    explicit MessageScope(CurrentMessage& message);
    ~MessageScope();
    MessageScope(const MessageScope&) = delete;
    MessageScope& operator=(const MessageScope&) = delete;
};

CurrentMessage* InnermostMessage();
bool IsHandlingMessage();

}  // namespace afx
