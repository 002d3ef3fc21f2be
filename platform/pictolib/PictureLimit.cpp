/*
 * Keeps one process-wide byte limit in an atomic, so that threads may set or read it without a
 * lock.
 */
#include "pictolib/PictureLimit.h"

#include <atomic>

namespace pictolib {
namespace {

std::atomic<std::uint64_t> g_limit{kDefaultDecodedPictureLimit};

}  // namespace

void SetDecodedPictureLimit(std::uint64_t bytes)
{
    g_limit.store(bytes, std::memory_order_relaxed);
}

std::uint64_t DecodedPictureLimit()
{
    return g_limit.load(std::memory_order_relaxed);
}

}  // namespace pictolib
