#pragma once
// Why a write of a shapefile set failed, as the system's error number (errno) of the first file
// operation that failed, so that a caller can tell the user (a read-only folder, a full disk)
// instead of only that it failed.

namespace moLib {

// Collects, while alive, the first error number noted on this thread. Scopes nest: a note
// reaches the innermost one.
class FileFailureScope {
public:
    FileFailureScope();
    ~FileFailureScope();
    FileFailureScope(const FileFailureScope&) = delete;
    FileFailureScope& operator=(const FileFailureScope&) = delete;

    // 0 while nothing failed.
    [[nodiscard]] int ErrorNumber() const noexcept { return m_errorNumber; }

private:
    friend void NoteFileFailure(int errorNumber);
    int m_errorNumber = 0;
    FileFailureScope* m_outer;
};

// Called where a file operation fails, with its errno; nothing happens outside a scope.
void NoteFileFailure(int errorNumber);

// Test hook for failures a test cannot cause for real (permissions do not stop root): files
// created from now on fail to open with createError, and writes to files fail with writeError;
// 0 switches each off.
void FailFileOperationsForTesting(int createError, int writeError);
[[nodiscard]] int SimulatedCreateFailure();
[[nodiscard]] int SimulatedWriteFailure();

}  // namespace moLib
