/*
 * Links the live scopes of a thread into a stack, from t_innermost outwards through m_outer, and
 * notes an error in the top one; the simulated errors are atomics shared by all threads.
 */
#include "molib/data/shapefile/FileFailure.h"

#include <atomic>

namespace moLib {

namespace {

thread_local FileFailureScope* t_innermost = nullptr;
std::atomic<int> g_createError{0};
std::atomic<int> g_writeError{0};

}  // namespace

FileFailureScope::FileFailureScope() : m_outer(t_innermost)
{
    t_innermost = this;
}

FileFailureScope::~FileFailureScope()
{
    // Scopes must therefore end in the reverse order of their making, on the same thread.
    t_innermost = m_outer;
}

void NoteFileFailure(int errorNumber)
{
    if (t_innermost && t_innermost->m_errorNumber == 0)
        t_innermost->m_errorNumber = errorNumber;
}

void FailFileOperationsForTesting(int createError, int writeError)
{
    g_createError = createError;
    g_writeError = writeError;
}

int SimulatedCreateFailure()
{
    return g_createError;
}
int SimulatedWriteFailure()
{
    return g_writeError;
}

}  // namespace moLib
