/*
 * Keeps one outcome per thread, which each Report overwrites, so the latest one on that thread
 * wins.
 */
#include "pictolib/internal/Outcome.h"

namespace pictolib {
namespace {

thread_local Outcome t_last;

}  // namespace

bool Report(int code, std::string detail)
{
    t_last.code = code;
    t_last.detail = std::move(detail);
    return code == PIC_OK;
}

const Outcome& LastOutcome()
{
    return t_last;
}

}  // namespace pictolib
