#pragma once
// Readers of the one-line entries of resource tables: dialog controls and
// accelerators (see ResourceParser.h for their form).

#include "afx/resources/ResourceStatement.h"

namespace afx {

DialogControl ReadDialogControl(ResourceStatement& line);
AcceleratorEntry ReadAcceleratorEntry(ResourceStatement& line);

}  // namespace afx
