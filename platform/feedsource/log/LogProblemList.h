#pragma once
// The problems found while reading a log, in the order of its lines. The first kMaxListed are
// listed one by one; the rest are counted into one closing record, so a file of bad lines costs
// no memory per line. Notes (usable data, a missing header) are listed beside them, uncounted.

#include "basekit/csv/LogIssue.h"

#include <string>
#include <vector>

class LogProblemList {
public:
    static constexpr size_t kMaxListed = 1000;

    explicit LogProblemList(std::string fileName = {}) : m_fileName(std::move(fileName)) {}

    void Report(int line, std::string message);
    void Note(int line, std::string message);
    // Reports the problems of a later part of the log, read apart, as if they were found here:
    // their lines moved on by lineOffset.
    void Absorb(LogProblemList&& later, int lineOffset);
    // Every record, the closing count last.
    std::vector<LogIssue> Finish();

private:
    std::string m_fileName;
    std::vector<LogIssue> m_issues;
    size_t m_listed = 0;
    size_t m_unlisted = 0;
};
