#pragma once
// The layers of a saved map window that did not open again (their file is missing or cannot be
// read) stay in the window's saved layer list, at their places, until they are on the map again:
// a project opened where its files are not all present loses none of its layers by being saved.

#include <list>
#include <set>

#include "afx/core/CString.h"

// The layer list a window saves now (now) with the kept layers put back, each after the layer
// that stood before it in the list the window was opened with (opened), first when none did;
// a kept layer that is on the map again stands where it is now.
std::list<CString> WithKeptLayers(const std::list<CString>& now, const std::list<CString>& opened,
                                  const std::set<CString>& kept);
