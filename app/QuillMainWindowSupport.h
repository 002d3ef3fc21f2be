#pragma once
// What the main window's files share: refusals that say why, map window titles kept within
// their bound, and the event loop's leftovers finished between windows.

#include <QStringList>
#include <vector>

#include "afx/core/CString.h"

// Refusals of the operations that say why: the reason for the caller, and false.
bool Refuse(CString* error, const CString& text);
// A layer the map window would not make: its view has told why, this says what was not shown.
bool RefuseLayer(CString* error, const CString& mapName, const CString& layerName);

std::vector<CString> ToCStrings(const QStringList& list);

// name within QuillMainWindow::kMaxMapWindowNameBytes; cut counts the names that were longer.
CString BoundedName(const CString& name, int& cut);
// One notice for every name cut by one operation, however many windows it opened.
void ReportCutNames(int cut);

// What making or closing a window left for the event loop, done before the next one: posted
// events, deferred deletions and the widgets' own timers (item views start them as they are
// made) pile up while the loop does not run, and Qt compares each new one, and each that goes,
// with the whole pile. Input waits, and so do the windows' timers (the views poll on theirs,
// which would tick for every window made so far).
void FinishPendingWork();
