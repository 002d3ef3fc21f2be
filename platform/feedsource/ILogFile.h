#pragma once
// A loaded drive-test log file and the streams it holds.

#include "afx/core/CString.h"

#include <map>

class IDataStream;

class ILogFile {
public:
    virtual ~ILogFile() = default;
    // The file's path; hosts and callers take it as the file's name.
    virtual CString GetFilePath() const = 0;
    // The name shown to the user: the file name without its folder.
    virtual CString GetDisplayName() const = 0;
    // The file's streams, ordered by name.
    virtual const std::map<CString, IDataStream*>& GetStreams() const = 0;
};
