#pragma once
// The host's command line:
//   quill [--project DIR [--log FILE...] [--map FILE...] [--window NAME]] [--screenshot OUT.png]
// --log and --map take every following argument up to the next option and may repeat.
// With --screenshot the host runs without a display: it opens the project, the logs and
// the map window, writes a PNG of the main window and ends.

#include <optional>
#include <string>
#include <vector>

#include "afx/core/CString.h"

struct QuillOptions {
    CString project;
    std::vector<CString> logs;
    std::vector<CString> maps;
    CString window;
    CString screenshot;

    bool Headless() const { return !screenshot.IsEmpty(); }
};

// args are the arguments after the program name; nullopt with the reason on a usage error.
std::optional<QuillOptions> ParseQuillOptions(const std::vector<std::string>& args, std::string& error);

inline constexpr const char* kQuillUsage =
    "usage: quill [--project DIR [--log FILE...] [--map FILE...] [--window NAME]] [--screenshot OUT.png]\n"
    "       quill --screenshot OUT.png | --screenshot-mdi OUT.png   (samples of the window layer)";
