/*
 * Report fills the list up to the cap and then only counts, Note bypasses the cap, and Finish adds
 * the count as a last record.
 */
#include "feedsource/log/LogProblemList.h"

void LogProblemList::Report(int line, std::string message)
{
    if (m_listed == kMaxListed) {
        ++m_unlisted;
        return;
    }
    ++m_listed;
    m_issues.push_back({m_fileName, line, std::move(message)});
}

void LogProblemList::Note(int line, std::string message)
{
    m_issues.push_back({m_fileName, line, std::move(message)});
}

void LogProblemList::Absorb(LogProblemList&& later, int lineOffset)
{
    // Going through Report applies one cap to the whole log: with 990 listed here, a part's 30
    // problems add 10 records and 20 to the count.
    for (LogIssue& issue : later.m_issues)
        Report(issue.line + lineOffset, std::move(issue.message));
    m_unlisted += later.m_unlisted;
}

std::vector<LogIssue> LogProblemList::Finish()
{
    if (m_unlisted > 0)
        m_issues.push_back({m_fileName, 0, "另有 " + std::to_string(m_unlisted) + " 处问题未列出", m_unlisted});
    m_unlisted = 0;
    return std::move(m_issues);
}
