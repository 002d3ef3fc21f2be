/*
 * Holds one hook for the whole program in a function-local static, built on first use.
 */
#include "molib/control/TrackHook.h"

namespace moLib {
namespace {

TrackHook& Hook()
{
    static TrackHook hook;
    return hook;
}

}  // namespace

void SetTrackHook(TrackHook hook)
{
    Hook() = std::move(hook);
}

const TrackHook& GetTrackHook()
{
    return Hook();
}

}  // namespace moLib
