#pragma once
// Guard that makes a resource module current for the look-ups of one scope
// and restores the previous one when it goes out of scope.
//
//   CResourceHandle resourceHandle;  // this library's own resources
//
// The default argument is evaluated in the caller's binary: every executable
// or library that embeds resources with geopane_add_resources() defines its
// own hidden ThisBinaryResourceModule(), so a default-constructed guard in the
// plug-in selects the plug-in's module and one in the application selects the
// application's. A binary without embedded resources that uses the default
// fails to link, which is the honest answer.

#include "afx/core/Types.h"

namespace afx {
[[gnu::visibility("hidden")]] HINSTANCE ThisBinaryResourceModule();
}

class CResourceHandle {
public:
    explicit CResourceHandle(HINSTANCE module = afx::ThisBinaryResourceModule());
    ~CResourceHandle();
    CResourceHandle(const CResourceHandle&) = delete;
    CResourceHandle& operator=(const CResourceHandle&) = delete;

private:
    HINSTANCE m_previous;
};
