#pragma once
// What the option rows share: the networks named on the command line and the steps they keep.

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

// Keeps the option as a step of its row with these values (and the option's modifiers).
bool AddStep(const GivenOption& given, QuillOptions& options, std::vector<CString> values);
