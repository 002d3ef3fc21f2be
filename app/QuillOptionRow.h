#pragma once
// One option of the host's command line as a row of the option table (QuillOptionTable.h): its
// name, its arguments, what it needs, how it is kept and, for an option that acts on the map
// window, the step it runs there. The parser and the host walk these rows; an option is added by
// adding its row, never by another branch in them.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "afx/core/CString.h"

struct MapStep;
struct QuillOptionRow;
struct QuillOptions;
class QuillMainWindow;

// One option as the command line gave it.
struct GivenOption {
    const QuillOptionRow* row;
    std::vector<std::string> arguments;
    // The options of the row's modifiers that followed it (--ctrl after --click).
    std::vector<std::string> modifiers;
};

// The order of the map window's steps: stage by stage, the steps of one stage in the order given.
enum class StepStage {
    Cells,
    Sites,
    CellQueries,
    // The records get their positions before they are shown.
    Routes,
    Parameters,
    Events,
    Traces,
    // What acts on what is shown (commands, closing logs): it finds the layers and the current stream.
    Interaction,
};

struct QuillOptionRow {
    std::string_view name;
    // Exactly this many arguments, none of them empty or an option; with list, one or more, up to
    // the next option.
    int arguments = 0;
    bool list = false;
    // Refused when given a second time.
    bool once = false;
    // The usage error, after the name, when an argument is missing.
    const char* missing = " 缺少参数";
    // The usage errors of a command line without --project or without --window; null when the
    // option needs neither.
    const char* needsProject = nullptr;
    const char* needsWindow = nullptr;
    // Options that belong to this one when they follow it.
    std::span<const std::string_view> modifiers{};
    // Keeps the option in options (a map-window step as MapStep in options.steps); false with the
    // usage error.
    bool (*keep)(const GivenOption& given, QuillOptions& options, std::string& error) = nullptr;
    // The step of a row that keeps one, run on the map window named mapName once the window
    // shows; false with the reason.
    StepStage stage = StepStage::Interaction;
    bool (*run)(QuillMainWindow& window, const CString& mapName, const MapStep& step, CString* error) = nullptr;
    // The option's lines in the usage, without the last line break.
    const char* usage = "";
};
