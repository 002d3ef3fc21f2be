#pragma once
// How the host tells the user what happened: message boxes with the product caption in a
// window, standard error when running headless (where a box would wait for nobody).

#include <vector>

#include "afx/core/CString.h"

namespace UserReport {

// From here on every message box, also the plug-in's, goes to standard error and is
// answered with its safe button (OK, No or Cancel); every dialog ends cancelled.
void SetHeadless();

// How many boxes told headless so far said that something was refused or failed (an information
// or an error icon); 0 on a screen.
[[nodiscard]] int RefusalsTold();

void Error(const CString& text);
// Every resource table refused so far, on standard error and, on a screen, in a box; true
// when there was one (the host then refuses to start).
bool ResourceErrors();
// A summary with one line per item (refused rows); the lines are shown in full.
void Details(const CString& summary, const std::vector<CString>& lines, bool warning);

}  // namespace UserReport
