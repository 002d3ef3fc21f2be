#pragma once
// Where a screenshot or a printed map may be written: never over an input of the run or a file of
// the project.
// Refused are the logs, cell tables and map files of the command line, a file beside a map file with its
// name and another extension (a map is read with such companions: .shx, .dbf, .prj, …), the
// project folder itself, its project.json and lock file and anything inside its Data/ and Map/
// folders, and anything that exists and is not a regular file (a folder, a FIFO, a device).
// Paths are compared as real paths: relative paths, "." and ".." and symbolic links resolved.

#include <string>

struct QuillOptions;

// The reason for the user when an output of options (the screenshot, the printed map) may not be
// written; empty when every one may.
std::string ScreenshotTargetRefusal(const QuillOptions& options);
