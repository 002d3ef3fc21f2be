#pragma once
// A Qt platform plugin may report, on every window, a feature it lacks: the offscreen
// plugin warns "This plugin does not support propagateSizeHints()" whenever a top-level
// window's size limits change. That tells a user nothing. The filter drops exactly those
// known messages and hands every other one to the handler installed before it, so real
// warnings still reach standard error.

namespace afx {

// Installs the filter in front of the current message handler; calling it again with the
// filter already in front changes nothing.
void InstallPlatformNoiseFilter();

}  // namespace afx
