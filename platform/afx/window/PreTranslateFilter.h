#pragma once
// Internal: the application-wide look at keyboard and mouse input before it reaches a
// window, which gives PreTranslateMessage its chance (windows from the target up, then
// the application) and keeps the key states that GetKeyState answers from.

#include <functional>

#include "afx/core/Messages.h"

namespace afx {

void InstallPreTranslateFilter();

// The application object's own PreTranslateMessage, asked after the windows.
void SetApplicationPreTranslate(std::function<BOOL(MSG*)> hook);

// Whether the key was last seen down (keys the modifier state does not cover).
bool TrackedKeyDown(UINT vk);

}  // namespace afx
