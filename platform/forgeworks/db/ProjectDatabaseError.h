#pragma once
// Why a project database cannot be used, as ProjectDatabase::Open finds it. An existing file
// it refuses is left exactly as it was. what() is "<path>: <reason>".

#include <stdexcept>
#include <string>

class ProjectDatabaseError : public std::runtime_error {
public:
    enum class Kind {
        Damaged,  // not an SQLite database, truncated or empty, a folder, a damaged page
        Unusable,  // cannot be read or set up now: no permission, locked, read-only
        Foreign,  // another program's database, or a table of ours without its columns
        NotCreated,  // a new database could not be made
    };

    ProjectDatabaseError(Kind kind, const std::string& path, const std::string& reason)
        : std::runtime_error(path + ": " + reason), m_kind(kind), m_path(path), m_reason(reason)
    {}

    Kind GetKind() const { return m_kind; }
    const std::string& Path() const { return m_path; }
    const std::string& Reason() const { return m_reason; }

private:
    Kind m_kind;
    std::string m_path;
    std::string m_reason;
};
