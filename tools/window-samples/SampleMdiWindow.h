#pragma once
// A sample MDI window on the window layer: a main frame with one child frame holding
// two tool bars in a rebar (one with a combo box over a separator), a status bar and a
// splitter with a tree and a list. It shows a reviewer what the layer draws.

// Builds the window, renders the main frame to a PNG at path; 0 on success.
int SaveSampleMdiWindow(const char* path);
