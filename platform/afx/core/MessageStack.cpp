/*
 * Keeps a stack of borrowed message pointers for each thread, which scope guards fill and two
 * queries read.
 */
#include "afx/core/MessageStack.h"

#include <vector>

namespace afx {
namespace {
thread_local std::vector<CurrentMessage*> stack;
}

MessageScope::MessageScope(CurrentMessage& message)
{
    stack.push_back(&message);
}

MessageScope::~MessageScope()
{
    // Removes whatever is on top, so guards must end in reverse order of creation.
    stack.pop_back();
}

CurrentMessage* InnermostMessage()
{
    return stack.empty() ? nullptr : stack.back();
}

bool IsHandlingMessage()
{
    return !stack.empty();
}

}  // namespace afx
