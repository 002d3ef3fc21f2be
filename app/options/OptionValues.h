#pragma once
// What the option rows share: the networks named on the command line and the steps they keep.

#include <optional>
#include <string>
#include <vector>

#include "afx/core/CString.h"

struct CellNetwork;
struct GivenOption;
struct QuillOptions;

// The network of cell tables by its name, compared without regard to case; null with the usage
// error of the option.
const CellNetwork* CellNetworkNamed(const GivenOption& given, const std::string& name, std::string& error);
// The network of a name that CellNetworkNamed accepted.
const CellNetwork& CellNetworkOfName(const CString& name);

// A cell of a network with cell tables; lac is -255 when not given.
struct NamedCell {
    const CellNetwork* network;
    int ci;
    int lac;
};
// The cell written NETWORK:CI[:LAC] (the network as CellNetworkNamed takes it, CI and LAC in
// decimal digits); nullopt with the usage error of the option.
std::optional<NamedCell> CellNamed(const GivenOption& given, const std::string& text, std::string& error);
// A cell kept as the values of a step, and back.
std::vector<CString> CellValues(const NamedCell& cell);
NamedCell CellOfValues(const std::vector<CString>& values);

// Keeps the option as a step of its row with these values (and the option's modifiers).
bool AddStep(const GivenOption& given, QuillOptions& options, std::vector<CString> values);
