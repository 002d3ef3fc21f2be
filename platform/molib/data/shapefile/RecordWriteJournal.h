#pragma once
// Undoing a per-record write of a shapefile set that a dying process left half done.
//
// A record written in place (appended, or rewritten where it stands) changes the .shp, the .shx
// and the .dbf one after the other, each with the header that counts its records; a process
// killed in between leaves files that disagree, and readers refuse them. Before such a write,
// the bytes it may change (the three headers, the record's old bytes and its index entry) and
// the files' lengths are saved beside the set ("<stem>.~rec", put in place once complete); when
// the write is done the journal goes. A journal found when the set is next opened, its writer
// gone, puts the saved bytes back: the set holds every record written before, as it did then.
// It guards against a process that dies, not against a machine that loses power: like the
// per-record write itself, it is not flushed to the disk.

#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace moLib {

struct ShapefilePaths;

class RecordWriteJournal {
public:
    // Saves what writing record `feature` of the set may change; nullopt with the reason when
    // the journal cannot be written (the files are then untouched).
    [[nodiscard]] static std::optional<RecordWriteJournal> Begin(const ShapefilePaths& paths, std::uint32_t feature,
                                                                 std::string& error);
    // The write went through: the journal goes. False when it could not be removed.
    [[nodiscard]] bool Commit();
    // The write failed: the files get the saved bytes back and the journal goes. False when
    // that failed; the journal then stays for the next open.
    bool RollBack();

    // Puts back the set at stem when a writer that is gone left its per-record write
    // unfinished. Cheap when there is no journal.
    static void RecoverInterrupted(const std::string& stem);

private:
    struct Part {
        std::uint64_t offset = 0;
        std::string bytes;
    };
    struct SavedFile {
        std::string suffix;  // the file is stem + suffix
        std::uint64_t size = 0;
        std::vector<Part> parts;
    };

    [[nodiscard]] std::string Serialize() const;
    // Every file it names is at least as long as it was before the write.
    [[nodiscard]] bool FitsTheFiles() const;
    [[nodiscard]] static std::optional<RecordWriteJournal> Read(const std::string& stem);

    std::string m_stem;
    pid_t m_writer = 0;
    std::vector<SavedFile> m_files;
};

}  // namespace moLib
