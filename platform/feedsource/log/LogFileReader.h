#pragma once
// Reads a drive-test log file in one pass. UTF-8 is expected; a file whose first 4 MiB are not
// valid UTF-8 is read as GBK. Only regular files are read: a FIFO or a device would block or
// never end.
//
// The file is cut into blocks of whole lines whose rows are read on every core and joined in
// order (ParallelLogReading.h); the serial reading cuts fixed-size chunks into lines for one
// LogParser on the calling thread. Both give the same streams and the same problems with the
// same line numbers; memory beyond the streams stays bounded either way.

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

struct LogReadOptions {
    bool parallel = true;  // false: the serial reading
    // The parallel reading's reads, and so about the size of its blocks.
    size_t blockBytes = 512 << 10;
    unsigned threads = 0;  // of the parallel reading; 0 for one per core
};

namespace LogFileReader {
LogReadResult ReadFile(const std::string& path, const ILogColumnCatalog& catalog, const LogReadOptions& options = {});
// The same reading over text in memory; fileName labels the issues.
LogReadResult ReadText(std::string_view text, const std::string& fileName, const ILogColumnCatalog& catalog,
                       const LogReadOptions& options = {});
}  // namespace LogFileReader
