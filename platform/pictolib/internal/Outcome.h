#pragma once
// Internal: the outcome of a call, kept per thread for GetLastPicLibError, with the detail that
// developers read (the platform's own messages) beside the code.

#include "pictolib/PicErrors.h"

#include <string>

namespace pictolib {

struct Outcome {
    int code = PIC_OK;
    std::string detail;
};

// Records the outcome of the current call and answers whether it succeeded.
bool Report(int code, std::string detail = {});
[[nodiscard]] const Outcome& LastOutcome();

}  // namespace pictolib
