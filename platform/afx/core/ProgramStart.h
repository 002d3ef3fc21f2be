#pragma once
// What every program of ours (the host, the tools, the test and benchmark executables) does
// before it makes its Q(Gui)Application: a private runtime folder where the session gave
// none, and the platform plugin's known noise kept off standard error.

namespace afx {

void PrepareQtProgram();

}  // namespace afx
