/*
 * Ensures the runtime folder, then installs the message filter, before Qt starts.
 */
#include "afx/core/ProgramStart.h"

#include "afx/core/PlatformNoiseFilter.h"
#include "afx/core/RuntimeFolder.h"

namespace afx {

void PrepareQtProgram()
{
    EnsureRuntimeFolder();
    InstallPlatformNoiseFilter();
}

}  // namespace afx
