/*
 * Swaps finished temporary files for the files of a set, with a journal so that an interrupted
 * swap can be completed later. The new files are flushed, then the journal takes its final name,
 * and from there the replacement is decided: old files step aside, new ones move in, and
 * RollForward tidies up. A rename that fails in the running process leads to RollBack instead.
 * RecoverShapefileSet runs the same RollForward from the journal on disk. File names are rebuilt
 * from the stem, the two tags and the entries, so the journal must hold exactly the tags the swap
 * uses.
 */
#include "molib/data/shapefile/ShapefileSetReplacement.h"

#include "molib/data/shapefile/BackgroundSetWrite.h"
#include "molib/data/shapefile/FileDisposal.h"
#include "molib/data/shapefile/FileFailure.h"
#include "molib/data/shapefile/RecordWriteJournal.h"
#include "molib/data/shapefile/ShapefilePaths.h"
#include "molib/data/shapefile/WriterProcess.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <unistd.h>

namespace moLib {

namespace {

constexpr const char* kJournalSuffix = ".~set";
constexpr const char* kJournalHeader = "geopane shapefile set replacement 1";
constexpr std::string_view kTemporaryTag = ".~wr";
constexpr std::string_view kAsideTag = ".~old";

// A negative value means no limit. The setting holds for the whole process.
std::atomic<int> stopAfterSteps{-1};

struct Journal {
    std::string temporaryTag;  // appended to the stem: ".~wr123-0"
    std::string asideTag;  // ".~old123-0"
    struct Entry {
        std::string extension;  // of the temporary and the aside file
        std::string targetSuffix;  // the target is stem + targetSuffix
        bool existed = false;  // whether the old set had this file
    };
    std::vector<Entry> entries;
};

// "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".".
std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : (slash == 0 ? std::string("/") : path.substr(0, slash));
}

std::string NameOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Renames reach the disk only when their folder is flushed.
void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

bool SyncFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool ok = fd >= 0 && ::fsync(fd) == 0;
    // errno is noted before close, which could overwrite it.
    if (!ok)
        NoteFileFailure(errno);
    return fd >= 0 && ::close(fd) == 0 && ok;
}

bool WriteDurably(const std::string& path, const std::string& content)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = true;
    // write may take only part of the data, so the loop goes on from the bytes done; a result of 0
    // or less ends it as a failure.
    for (std::size_t done = 0; ok && done < content.size();) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        ok = n > 0;
        done += ok ? static_cast<std::size_t>(n) : 0;
    }
    // fsync and close stand first in their conditions so that both run even after a failed write,
    // and the descriptor is not leaked.
    ok = ::fsync(fd) == 0 && ok;
    return ::close(fd) == 0 && ok;
}

// After the header and the two tags comes one line per file, its parts separated by tabs: ".shx",
// ".SHX", "1" means that the temporary ends in ".shx", the target in ".SHX", and that an old file
// existed.
std::string Serialize(const Journal& journal)
{
    std::ostringstream out;
    out << kJournalHeader << '\n' << journal.temporaryTag << '\n' << journal.asideTag << '\n';
    for (const Journal::Entry& entry : journal.entries)
        out << entry.extension << '\t' << entry.targetSuffix << '\t' << (entry.existed ? 1 : 0) << '\n';
    return out.str();
}

// A wrong header, a tag with another beginning, or an entry with fewer than two tabs makes the
// whole journal unreadable. Slashes are refused too, so that the names built from it stay in the
// stem's folder.
std::optional<Journal> ReadJournal(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    Journal journal;
    if (!std::getline(in, line) || line != kJournalHeader || !std::getline(in, journal.temporaryTag) ||
        !std::getline(in, journal.asideTag) || !journal.temporaryTag.starts_with(kTemporaryTag) ||
        !journal.asideTag.starts_with(kAsideTag) || journal.temporaryTag.find('/') != std::string::npos ||
        journal.asideTag.find('/') != std::string::npos)
        return std::nullopt;
    while (std::getline(in, line)) {
        const auto first = line.find('\t');
        const auto second = first == std::string::npos ? first : line.find('\t', first + 1);
        if (second == std::string::npos || line.find('/', 0) != std::string::npos)
            return std::nullopt;
        journal.entries.push_back(
            {line.substr(0, first), line.substr(first + 1, second - first - 1), line.substr(second + 1) == "1"});
    }
    return journal;
}

// Undoes the moves made so far while the replacement is still running: the old files go back and
// new files that had no old counterpart go away.
void RollBack(const std::string& stem, const Journal& journal)
{
    // An aside file means the old one was moved, so it goes back, over the new file if that is
    // already in place. With no old file and no temporary left, the target is the new file and
    // goes. An old file that never moved has no aside file and is left alone.
    for (const Journal::Entry& entry : journal.entries) {
        const std::string target = stem + entry.targetSuffix;
        const std::string aside = stem + journal.asideTag + entry.extension;
        const std::string temporary = stem + journal.temporaryTag + entry.extension;
        if (FileExists(aside))
            std::rename(aside.c_str(), target.c_str());
        else if (!entry.existed && !FileExists(temporary))
            std::remove(target.c_str());
        std::remove(temporary.c_str());
    }
    SyncFolder(FolderOf(stem));
    std::remove((stem + kJournalSuffix).c_str());
}

// Completes a decided replacement: every new file still under its temporary name moves in. A
// new file that has gone missing leaves the old one in its place.
void RollForward(const std::string& stem, const Journal& journal)
{
    // Can be run again after stopping at any point: a file already moved in has no temporary left,
    // and its target exists, so nothing happens to it.
    for (const Journal::Entry& entry : journal.entries) {
        const std::string target = stem + entry.targetSuffix;
        const std::string aside = stem + journal.asideTag + entry.extension;
        const std::string temporary = stem + journal.temporaryTag + entry.extension;
        if (FileExists(temporary))
            std::rename(temporary.c_str(), target.c_str());
        else if (!FileExists(target) && FileExists(aside))
            std::rename(aside.c_str(), target.c_str());
    }
    // The new names are flushed before the old files go, because until then the aside files are
    // the only old copies. The journal goes last, so that a stop before that point still leads the
    // next recovery back here.
    SyncFolder(FolderOf(stem));
    for (const Journal::Entry& entry : journal.entries)
        DisposeOfFile(stem + journal.asideTag + entry.extension);
    std::remove((stem + kJournalSuffix).c_str());
}

// The tag must follow the stem directly: for the stem "roads", the name "roads2.~wr12-0.shp"
// leaves "2.~wr12-0.shp" and is passed over. Files whose writer cannot be told or still runs are
// kept.
void RemoveStaleTemporaries(const std::string& stem)
{
    const std::string prefix = NameOf(stem);
    std::error_code error;
    // Collected first and removed afterwards, so that the folder does not change during the walk.
    std::vector<std::filesystem::path> stale;
    for (const auto& item : std::filesystem::directory_iterator(FolderOf(stem), error)) {
        const std::string name = item.path().filename().string();
        if (!name.starts_with(prefix))
            continue;
        const std::string_view rest = std::string_view(name).substr(prefix.size());
        for (const std::string_view tag : {kTemporaryTag, kAsideTag}) {
            if (!rest.starts_with(tag))
                continue;
            const std::optional<pid_t> writer = WriterOf(rest.substr(tag.size()));
            if (writer && WriterIsGone(*writer))
                stale.push_back(item.path());
        }
    }
    for (const auto& path : stale)
        std::filesystem::remove(path, error);
}

// Counts its calls only while a limit is set. A limit of 0 stops at the first call, a limit of 2
// at the third.
bool StopHere(int& steps)
{
    const int limit = stopAfterSteps.load();
    return limit >= 0 && ++steps > limit;
}

}  // namespace

// The process id keeps processes apart and the counter keeps calls within one apart: process 123
// gets "roads.~wr123-0" for "roads", and the next call ends in "-1".
std::string NewTemporaryBase(const std::string& stem)
{
    static std::atomic<unsigned> counter{0};
    return stem + std::string(kTemporaryTag) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

std::string ReplaceShapefileSet(const std::string& stem, const std::string& temporaryBase,
                                const std::vector<SetFileMove>& moves)
{
    Journal journal;
    // temporaryBase must be the stem followed by a tag as NewTemporaryBase makes it, and each
    // target must begin with the stem. The aside tag takes over the same process and number:
    // ".~wr123-0" becomes ".~old123-0".
    journal.temporaryTag = temporaryBase.substr(stem.size());
    journal.asideTag = std::string(kAsideTag) + journal.temporaryTag.substr(kTemporaryTag.size());
    // Whether an old file exists has to be recorded now, since the moves below change the answer.
    for (const SetFileMove& move : moves)
        journal.entries.push_back({move.temporaryExtension, move.target.substr(stem.size()), FileExists(move.target)});

    int steps = 0;
    if (StopHere(steps))
        return "stopped";
    // The new files reach the disk before the journal decides for them.
    for (const SetFileMove& move : moves) {
        // Nothing of the old set has moved yet, so removing the temporary files is all the undoing
        // needed.
        if (!SyncFile(temporaryBase + move.temporaryExtension)) {
            for (const SetFileMove& unused : moves)
                std::remove((temporaryBase + unused.temporaryExtension).c_str());
            return move.target + "：新文件无法写入磁盘";
        }
    }
    const std::string journalPath = stem + kJournalSuffix;
    // Written under a temporary name and then renamed, so that a journal under its final name is
    // complete. The name carries the writer's tag, so a leftover is found by
    // RemoveStaleTemporaries.
    const std::string pendingJournal = temporaryBase + ".set";
    if (!WriteDurably(pendingJournal, Serialize(journal)) ||
        std::rename(pendingJournal.c_str(), journalPath.c_str()) != 0) {
        NoteFileFailure(errno);
        std::remove(pendingJournal.c_str());
        return journalPath + "：无法写入替换记录";
    }
    // The journal's name is flushed before the first old file moves; otherwise a crash could leave
    // files aside with nothing to tell where they belong.
    SyncFolder(FolderOf(stem));
    if (StopHere(steps))
        return "stopped";

    // All old files step aside before the first new one moves in, so old and new files do not
    // stand together under the set's names.
    for (const Journal::Entry& entry : journal.entries) {
        if (!entry.existed)
            continue;
        const std::string target = stem + entry.targetSuffix;
        if (std::rename(target.c_str(), (stem + journal.asideTag + entry.extension).c_str()) != 0) {
            NoteFileFailure(errno);
            RollBack(stem, journal);
            return target + "：无法替换文件";
        }
        if (StopHere(steps))
            return "stopped";
    }
    for (const Journal::Entry& entry : journal.entries) {
        const std::string target = stem + entry.targetSuffix;
        if (std::rename((temporaryBase + entry.extension).c_str(), target.c_str()) != 0) {
            NoteFileFailure(errno);
            RollBack(stem, journal);
            return target + "：无法替换文件";
        }
        if (StopHere(steps))
            return "stopped";
    }
    // The new files are already in place here, so this call flushes the folder, disposes of the
    // aside files and removes the journal.
    RollForward(stem, journal);
    return {};
}

void RecoverShapefileSet(const std::string& stem)
{
    // What a write of this process in the background has on the way is no leftover.
    WaitForSetWrites(stem);
    RecordWriteJournal::RecoverInterrupted(stem);
    const std::string journalPath = stem + kJournalSuffix;
    if (FileExists(journalPath)) {
        // A journal that cannot be read is left with every file it might name: guessing could lose data.
        const std::optional<Journal> journal = ReadJournal(journalPath);
        if (!journal)
            return;
        RollForward(stem, *journal);
    }
    // Must follow RollForward: the new files of an interrupted replacement carry the tag of a
    // writer that is gone, and would be deleted here before they could move in.
    RemoveStaleTemporaries(stem);
}

// The step is counted from the start of each replacement; a negative number lets replacements run
// to their end again.
void StopSetReplacementAfterStepForTesting(int steps)
{
    stopAfterSteps = steps;
}

}  // namespace moLib
