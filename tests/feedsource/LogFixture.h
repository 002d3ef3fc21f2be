#pragma once
// Logs read from text with the built-in IE table, and analyses run on them.

#include "basekit/project/DefaultIETable.h"
#include "feedsource/IDataStream.h"
#include "feedsource/IProducer.h"
#include "feedsource/log/LogFileReader.h"
#include "feedsource/log/ParametersColumnCatalog.h"
#include "feedsource/stream/CLogFile.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

inline std::shared_ptr<const ILogColumnCatalog> DefaultCatalog()
{
    static const CParameters table = MakeDefaultIETable();
    return std::make_shared<ParametersColumnCatalog>(table);
}

inline std::unique_ptr<CLogFile> LogFromText(const std::string& text, EventList::EventIdOf eventIds = {})
{
    auto catalog = DefaultCatalog();
    LogReadResult result = LogFileReader::ReadText(text, "drive.csv", *catalog);
    return CLogFile::FromResult("drive.csv", std::move(result), catalog, std::move(eventIds));
}

// The line and message of each issue, to compare as one list.
using IssueLines = std::vector<std::pair<int, std::string>>;
inline IssueLines LinesAndMessages(const std::vector<LogIssue>& issues)
{
    IssueLines list;
    for (const LogIssue& issue : issues)
        list.emplace_back(issue.line, issue.message);
    return list;
}

// A log with a producer given to its first stream and run there; subject is what it made, null for nothing.
struct AnalysedLog {
    std::unique_ptr<CLogFile> log;
    IDataStream* stream = nullptr;
    ISubject* subject = nullptr;
};

inline AnalysedLog AnalyseLog(const std::string& text, IProducer& producer)
{
    AnalysedLog a;
    a.log = LogFromText(text);
    a.stream = a.log->GetStreams().begin()->second;
    a.stream->AddProducer(&producer);
    a.stream->GetProducerRunner()->Run(&producer);
    a.subject = a.stream->GetSubject(producer.GetSubjectType());
    return a;
}
