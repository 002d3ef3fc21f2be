#pragma once
// The host's command line: the options of the option table (QuillOptionTable.cpp, one row per
// option, its usage lines with it) kept for the run. Options that set the run up (project, cell
// tables, logs, map files, window, outputs) are kept by name; those that act on the map window
// are kept as steps in the order given. With --screenshot, --print-map or --save, and with cell
// tables imported without --window, the host runs without a display. --help (or -h) asks for the
// usage and nothing else.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "QuillOptionRow.h"
#include "afx/core/CString.h"

struct CellNetwork;

// A cell table to import into the project database.
struct CellImport {
    const CellNetwork* network;  // one of QuillSession::CellNetworks()
    CString file;
    bool replace = false;  // the table's cells take the place of the network's cells
};

// An option's step on the map window, with the values its row kept.
struct MapStep {
    const QuillOptionRow* row;
    std::vector<CString> values;
    std::vector<CString> modifiers;
};

struct QuillOptions {
    CString project;
    std::vector<CellImport> cellImports;
    std::vector<CString> logs;
    std::vector<CString> maps;
    CString window;
    std::vector<MapStep> steps;
    CString printMap;
    CString screenshot;
    bool save = false;
    // Logs read serially and shown record by record (StreamRoad::Serial).
    bool serialRoad = false;
    bool help = false;

    // Runs without a display: to print the map, to write the screenshot, to save the project, or
    // to import cell tables and end.
    bool Headless() const
    {
        return !printMap.IsEmpty() || !screenshot.IsEmpty() || save || (!cellImports.empty() && window.IsEmpty());
    }
};

// args are the arguments after the program name; nullopt with the reason on a usage error.
// --help ends the parse: what came before it was valid, what follows is not looked at.
std::optional<QuillOptions> ParseQuillOptions(const std::vector<std::string>& args, std::string& error);
// The same over the given rows in place of the option table.
std::optional<QuillOptions> ParseQuillOptions(const std::vector<std::string>& args,
                                              std::span<const QuillOptionRow* const> rows, std::string& error);

// The steps in the order they run: by stage, the steps of one stage in the order given.
std::vector<const MapStep*> StepsInRunOrder(const QuillOptions& options);

// The usage: the synopsis, then each option's lines in the table's order.
std::string QuillUsage();
