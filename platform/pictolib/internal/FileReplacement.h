#pragma once
// Internal: a file written beside its target and renamed over it only once complete, so that a
// failed write leaves the old file as it was.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace pictolib {

class ReplacementFile {
public:
    // Opens the temporary file; Open() tells whether that worked, and when it did not the outcome
    // is reported. A target that exists and is not a regular file is refused.
    explicit ReplacementFile(const char* path);
    // Without Commit the temporary file is removed and the target stays.
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    [[nodiscard]] bool Open() const;
    bool Write(const void* data, std::size_t size);
    // origin: SEEK_SET, SEEK_CUR or SEEK_END.
    bool Seek(std::int64_t offset, int origin);
    [[nodiscard]] std::int64_t Tell() const;
    // Renames the written file over the target; false, outcome reported, when anything failed.
    bool Commit();

private:
    struct File;
    std::unique_ptr<File> m_file;
};

}  // namespace pictolib
