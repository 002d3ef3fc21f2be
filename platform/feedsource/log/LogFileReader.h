#pragma once
// Reads a drive-test log file in one streaming pass: fixed-size chunks are cut
// into lines and handed to the LogParser. UTF-8 is expected; a file whose
// first chunk is not valid UTF-8 is read as GBK. Only regular files are read:
// a FIFO or a device would block or never end.

#include "basekit/csv/LogIssue.h"
#include "feedsource/log/LogColumnCatalog.h"
#include "feedsource/log/LogStreamData.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct LogReadResult {
    std::vector<std::unique_ptr<LogStreamData>> streams;
    std::vector<LogIssue> issues;
};

namespace LogFileReader {
LogReadResult ReadFile(const std::string& path, const ILogColumnCatalog& catalog);
// The same reading over text in memory; fileName labels the issues.
LogReadResult ReadText(std::string_view text, const std::string& fileName, const ILogColumnCatalog& catalog);
}  // namespace LogFileReader
