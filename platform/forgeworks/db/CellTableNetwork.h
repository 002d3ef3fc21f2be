#pragma once
// The network a cell parameter table is most likely of, for the import dialog to propose: the
// columns of its header that only one network's cells have (BCCH for GSM, PSC for WCDMA,
// CellParameterID for TD-SCDMA, ...) decide; when they do not, a network named in the file's
// name ("cells_GSM.csv", "TD-SCDMA小区.csv", "lte1800.csv").

#include <string>
#include <string_view>
#include <vector>

namespace CellTableNetwork {
// The protocol code (Protocol::kTdScdma, ...) that the header's column names or else the file's
// name suggest; Protocol::kNone when neither does.
int Suggest(const std::vector<std::string_view>& columns, std::string_view fileName);
// The same for a file whose first line is its header. Only the start of a regular file is read,
// so that a FIFO or a device never blocks the dialog; an unreadable file is judged by its name.
int SuggestForFile(const std::string& path);
}  // namespace CellTableNetwork
