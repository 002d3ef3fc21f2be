#pragma once
// The boundary of the view's command and event handlers for texts thrown by tool constructors and
// map helpers: whoever throws has already shown its message, so the handler is only abandoned and
// nothing reaches the host.

#include "afx/core/CString.h"

#include <utility>

// Runs handler; TRUE when it ran to its end, FALSE when it threw a text (const char* or CString)
// and was abandoned. Other exceptions pass on.
template <class Handler>
BOOL RunCommandGuarded(Handler&& handler)
{
    try {
        std::forward<Handler>(handler)();
        return TRUE;
    }
    catch (const char*) {
        return FALSE;
    }
    catch (const CString&) {
        return FALSE;
    }
}
