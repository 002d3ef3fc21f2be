#pragma once
// A loaded log file: owns its streams.

#include "basekit/csv/LogIssue.h"
#include "feedsource/ILogFile.h"
#include "feedsource/log/LogColumnCatalog.h"
#include "feedsource/stream/EventList.h"
#include "feedsource/stream/StreamRoad.h"

#include <memory>
#include <string>
#include <vector>

class CDataStream;
struct LogReadResult;

class CLogFile : public ILogFile {
public:
    // Reads the file; issues receives every problem found. Null when the file
    // cannot be opened or holds no stream.
    static std::unique_ptr<CLogFile> Load(const std::string& path, std::shared_ptr<const ILogColumnCatalog> catalog,
                                          EventList::EventIdOf eventIds, std::vector<LogIssue>& issues,
                                          StreamRoad road = StreamRoad::Columns);
    // Builds a log from what the reader returned (the path labels it).
    static std::unique_ptr<CLogFile> FromResult(const std::string& path, LogReadResult&& result,
                                                std::shared_ptr<const ILogColumnCatalog> catalog,
                                                EventList::EventIdOf eventIds, StreamRoad road = StreamRoad::Columns);
    ~CLogFile() override;

    CString GetFilePath() const override { return m_path; }
    CString GetDisplayName() const override;
    const std::map<CString, IDataStream*>& GetStreams() const override { return m_streamsByName; }

private:
    explicit CLogFile(CString path);

    CString m_path;
    std::vector<std::unique_ptr<CDataStream>> m_streams;
    std::map<CString, IDataStream*> m_streamsByName;
};
