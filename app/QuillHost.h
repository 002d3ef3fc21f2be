#pragma once
// The host's run: loads the plug-in, opens the project, imports the cell tables, opens the
// logs and the map window of the command line and runs its steps there, then either shows the
// main window until the user closes it or, with a screenshot path, writes a PNG of the main
// window and ends; a run that only imports cell tables ends after them. Returns the exit code.

struct QuillOptions;

int RunQuillHost(const QuillOptions& options);
