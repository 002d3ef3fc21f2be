/*
 * Saves the bytes that one record write may change in a .shp, .shx and .dbf, and puts them back
 * when that write does not finish. Begin must run before the record is written: it reads the
 * ranges into m_files and puts them on disk through Serialize, and Commit or RollBack then ends
 * the journal. RecoverInterrupted comes in from the other side: Read rebuilds m_files from the
 * disk and RollBack runs on them as it would in the writing process. Serialize and Read must
 * therefore agree byte for byte. RollBack removes the journal last, so one that was broken off can
 * be run again.
 */
#include "molib/data/shapefile/RecordWriteJournal.h"

#include "molib/data/shapefile/FileFailure.h"
#include "molib/data/shapefile/ShapefilePaths.h"
#include "molib/data/shapefile/ShapefileSetReplacement.h"
#include "molib/data/shapefile/WriterProcess.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <string_view>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace moLib {

namespace {

constexpr const char* kJournalSuffix = ".~rec";
// The journal's first line. Read compares it whole, so a change to the layout below needs a
// different text here.
constexpr std::string_view kHeader = "geopane shapefile record write 1";
constexpr std::uint64_t kMainHeaderBytes = 100;
// The fixed front of the DBF header, with the record count and the lengths Begin reads at bytes 8
// and 10. The field descriptors behind it are not saved.
constexpr std::uint64_t kDbfHeaderBytes = 32;

// A file descriptor, closed when it goes.
class OpenFile {
public:
    // A failed open leaves m_fd negative and does not throw, so callers must check Fd(). The mode
    // matters only with O_CREAT.
    OpenFile(const std::string& path, int flags, mode_t mode = 0) : m_fd(::open(path.c_str(), flags | O_CLOEXEC, mode))
    {
        if (m_fd < 0)
            NoteFileFailure(errno);
    }
    ~OpenFile() { Close(); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    [[nodiscard]] int Fd() const noexcept { return m_fd; }
    bool Close()
    {
        // True also when nothing is open, so a failed open does not show here; RollBack tests Fd()
        // as well. The descriptor is forgotten even if close fails, as its number may soon belong
        // to another file.
        const bool closed = m_fd < 0 || ::close(m_fd) == 0;
        m_fd = -1;
        return closed;
    }

private:
    int m_fd;
};

// The size of bytes says how much to read. pread may return less than asked, hence the loop;
// reaching the end of the file early is a failure and leaves bytes partly filled.
bool ReadFully(int fd, std::uint64_t offset, std::string& bytes)
{
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool WriteFully(int fd, std::uint64_t offset, std::string_view bytes)
{
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
        if (n <= 0) {
            // A return of 0 sets no errno, so a write that makes no progress is noted as a full
            // disk.
            NoteFileFailure(n < 0 ? errno : ENOSPC);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The .shx index stores its numbers high byte first: 00 00 00 32 (hex) gives 50. Without the cast
// to unsigned char, bytes from 0x80 up could turn negative and spoil the higher bits.
std::uint32_t BigEndian32(std::string_view b, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])); };
    return (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
}

// DBF lengths are stored low byte first: 61 01 (hex) gives 0x0161, or 353.
std::uint32_t Little16(std::string_view b, std::size_t at)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8);
}

// The next line of text from pos on, without its end; pos moves past it. Empty at the end.
std::string_view NextLine(std::string_view text, std::size_t& pos)
{
    // A last line without its newline counts as missing, so a text cut inside its closing "end"
    // line is not taken as whole.
    const std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) {
        pos = text.size();
        return {};
    }
    const std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    return line;
}

// The tab-separated numbers of a line after its first field; false unless there are exactly that many.
bool ParseNumbers(std::string_view line, std::initializer_list<std::uint64_t*> numbers)
{
    // For "part\t100\t28" and two numbers, at moves from the first tab to the second, then to
    // npos. A missing number, a sign, a value beyond 64 bits or other text after the digits fails,
    // and so does a further field.
    std::size_t at = line.find('\t');
    for (std::uint64_t* number : numbers) {
        if (at == std::string_view::npos)
            return false;
        const char* begin = line.data() + at + 1;
        const char* end = line.data() + line.size();
        const auto [next, error] = std::from_chars(begin, end, *number);
        if (error != std::errc() || next == begin || (next != end && *next != '\t'))
            return false;
        at = next == end ? std::string_view::npos : static_cast<std::size_t>(next - line.data());
    }
    return at == std::string_view::npos;
}

// A journal names only the set's own members.
bool IsMemberSuffix(std::string_view suffix)
{
    // Case is ignored because Begin takes the suffix from the real path, which may end in .SHP.
    // The length is tested first: a string_view has no terminator to stop the comparison.
    for (const char* member : {".shp", ".shx", ".dbf"}) {
        if (suffix.size() == 4 && strncasecmp(suffix.data(), member, 4) == 0)
            return true;
    }
    return false;
}

}  // namespace

std::optional<RecordWriteJournal> RecordWriteJournal::Begin(const ShapefilePaths& paths, std::uint32_t feature,
                                                            std::string& error)
{
    RecordWriteJournal journal;
    journal.m_stem = paths.shp.substr(0, paths.shp.size() - 4);
    journal.m_writer = ::getpid();
    // The ranges of a file to save, [offset, end), each cut to the file's length.
    const auto save = [&](const std::string& path, auto&& rangesOf) {
        OpenFile file(path, O_RDONLY);
        struct stat status {};
        if (file.Fd() < 0 || ::fstat(file.Fd(), &status) != 0)
            return false;
        // The suffix is whatever follows the stem's length, so the three paths must share the stem
        // of the .shp.
        SavedFile saved{path.substr(journal.m_stem.size()), static_cast<std::uint64_t>(status.st_size), {}};
        for (auto [offset, end] : rangesOf(file.Fd(), saved.size)) {
            // For an appended record the ranges at or past the old end fall away here; cutting the
            // file back to saved.size undoes those bytes.
            end = std::min(end, saved.size);
            if (offset >= end)
                continue;
            Part part{offset, std::string(end - offset, '\0')};
            if (!ReadFully(file.Fd(), offset, part.bytes))
                return false;
            saved.parts.push_back(std::move(part));
        }
        journal.m_files.push_back(std::move(saved));
        return true;
    };
    using Ranges = std::vector<std::pair<std::uint64_t, std::uint64_t>>;
    // Index entries are 8 bytes each after the header: feature 3 has its entry at 124.
    const std::uint64_t entry = kMainHeaderBytes + 8 * std::uint64_t(feature);
    // A record that exists is rewritten over its old bytes, where its index entry says they lie.
    std::string where(8, '\0');
    bool known = false;
    // The .shx must come first: its callback fills where and known, which the .shp callback reads.
    const bool saved = save(paths.shx,
                            [&](int fd, std::uint64_t size) {
                                known = entry + 8 <= size && ReadFully(fd, entry, where);
                                return Ranges{{0, kMainHeaderBytes}, {entry, entry + 8}};
                            }) &&
                       save(paths.shp,
                            [&](int, std::uint64_t) {
                                // Offsets and lengths in the index count 16-bit words, and the
                                // length leaves out the 8-byte record header. Words 50 and 10 give
                                // offset 100 and length 20, so bytes [100, 128) are saved.
                                const std::uint64_t offset = 2 * std::uint64_t(BigEndian32(where, 0));
                                const std::uint64_t length = 2 * std::uint64_t(BigEndian32(where, 4));
                                return known ? Ranges{{0, kMainHeaderBytes}, {offset, offset + 8 + length}}
                                             : Ranges{{0, kMainHeaderBytes}};
                            }) &&
                       save(paths.dbf, [&](int fd, std::uint64_t) {
                           std::string header(12, '\0');
                           if (!ReadFully(fd, 0, header))
                               return Ranges{{0, kDbfHeaderBytes}};
                           const std::uint64_t recordLength = Little16(header, 10);
                           // With a header of 97 bytes and records of 21, feature 2 starts at 97 +
                           // 42 = 139, and [139, 161) is saved.
                           const std::uint64_t start = Little16(header, 8) + feature * recordLength;
                           // The end-of-file mark after the last record is rewritten with it.
                           return Ranges{{0, kDbfHeaderBytes}, {start, start + recordLength + 1}};
                       });
    if (!saved) {
        error = "无法读取记录原有的内容";
        return std::nullopt;
    }
    // Written under a temporary name and put in place whole: a journal that is there is complete.
    const std::string pending = NewTemporaryBase(journal.m_stem) + ".rec";
    OpenFile file(pending, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Close belongs to the test because a write error may show only there; the rename must not
    // publish such a file.
    const bool written = file.Fd() >= 0 && WriteFully(file.Fd(), 0, journal.Serialize()) && file.Close();
    if (!written || std::rename(pending.c_str(), (journal.m_stem + kJournalSuffix).c_str()) != 0) {
        // Only a failed rename is noted here, and before the remove below, which could overwrite
        // errno.
        if (written)
            NoteFileFailure(errno);
        std::remove(pending.c_str());
        error = "无法写入记录日志";
        return std::nullopt;
    }
    return journal;
}

bool RecordWriteJournal::Commit()
{
    return ::unlink((m_stem + kJournalSuffix).c_str()) == 0;
}

bool RecordWriteJournal::RollBack()
{
    bool restored = true;
    for (const SavedFile& saved : m_files) {
        OpenFile file(m_stem + saved.suffix, O_WRONLY);
        // The length is set before the parts are written, which drops appended bytes. "restored"
        // stands last in each condition so that an earlier failure does not keep the remaining
        // files from being restored.
        restored = file.Fd() >= 0 && ::ftruncate(file.Fd(), static_cast<off_t>(saved.size)) == 0 && restored;
        for (const Part& part : saved.parts)
            restored = file.Fd() >= 0 && WriteFully(file.Fd(), part.offset, part.bytes) && restored;
        restored = file.Close() && restored;
    }
    // The journal goes only when everything was restored; otherwise it is still needed for another
    // try.
    return restored && Commit();
}

void RecordWriteJournal::RecoverInterrupted(const std::string& stem)
{
    const std::string path = stem + kJournalSuffix;
    if (!FileExists(path))
        return;
    std::optional<RecordWriteJournal> journal = Read(stem);
    // A journal is put in place complete, and a per-record write only adds to the files: one
    // that does not read or names files shorter than it saved was never this program's.
    if (!journal || !journal->FitsTheFiles())
        std::remove(path.c_str());
    else if (WriterIsGone(journal->m_writer))
        journal->RollBack();
}

bool RecordWriteJournal::FitsTheFiles() const
{
    for (const SavedFile& saved : m_files) {
        struct stat status {};
        if (::stat((m_stem + saved.suffix).c_str(), &status) != 0 ||
            static_cast<std::uint64_t>(status.st_size) < saved.size)
            return false;
    }
    return true;
}

std::string RecordWriteJournal::Serialize() const
{
    // A file line such as "file\t.shx\t124\t2" gives suffix, old length and number of parts. Each
    // part line is followed by its raw bytes without a newline, so only the stated length tells
    // where they end.
    std::string text = std::string(kHeader) + "\n" + std::to_string(m_writer) + "\n";
    for (const SavedFile& saved : m_files) {
        text += "file\t" + saved.suffix + "\t" + std::to_string(saved.size) + "\t" +
                std::to_string(saved.parts.size()) + "\n";
        for (const Part& part : saved.parts)
            text +=
                "part\t" + std::to_string(part.offset) + "\t" + std::to_string(part.bytes.size()) + "\n" + part.bytes;
    }
    return text + "end\n";
}

std::optional<RecordWriteJournal> RecordWriteJournal::Read(const std::string& stem)
{
    std::string text;
    {
        OpenFile file(stem + kJournalSuffix, O_RDONLY);
        struct stat status {};
        if (file.Fd() < 0 || ::fstat(file.Fd(), &status) != 0 || status.st_size > (64 << 20))
            return std::nullopt;
        text.resize(static_cast<std::size_t>(status.st_size));
        if (!ReadFully(file.Fd(), 0, text))
            return std::nullopt;
    }
    RecordWriteJournal journal;
    journal.m_stem = stem;
    std::size_t pos = 0;
    std::uint64_t writer = 0;
    // A wrong header leaves pid empty, and the check below refuses it together with a bad number.
    const std::string_view pid = (NextLine(text, pos) == kHeader) ? NextLine(text, pos) : std::string_view();
    const auto [end, error] = std::from_chars(pid.data(), pid.data() + pid.size(), writer);
    if (pid.empty() || error != std::errc() || end != pid.data() + pid.size())
        return std::nullopt;
    journal.m_writer = static_cast<pid_t>(writer);
    // If the text runs out before "end", NextLine returns an empty line, which fails the "file"
    // test, so the loop cannot run on.
    for (std::string_view line = NextLine(text, pos); line != "end"; line = NextLine(text, pos)) {
        // The search starts behind "file\t" and finds the tab that ends the suffix. The rest of
        // the line, from that tab on, goes to ParseNumbers with an empty first field.
        const std::size_t tab = line.find('\t', 5);
        std::uint64_t size = 0;
        std::uint64_t parts = 0;
        if (!line.starts_with("file\t") || tab == std::string_view::npos || !IsMemberSuffix(line.substr(5, tab - 5)) ||
            !ParseNumbers(line.substr(tab), {&size, &parts}))
            return std::nullopt;
        SavedFile saved{std::string(line.substr(5, tab - 5)), size, {}};
        for (std::uint64_t p = 0; p < parts; ++p) {
            std::uint64_t offset = 0;
            std::uint64_t length = 0;
            // The limits are tested by subtraction because a sum of huge numbers could wrap. With
            // size 1000, offset 990 and length 20, only 10 bytes remain and the part is refused.
            const std::string_view header = NextLine(text, pos);
            // Saved bytes lie inside the file's old length.
            if (!header.starts_with("part\t") || !ParseNumbers(header, {&offset, &length}) ||
                length > text.size() - pos || offset > size || length > size - offset)
                return std::nullopt;
            saved.parts.push_back({offset, text.substr(pos, length)});
            // Saved bytes may contain newlines, so they are skipped by length before NextLine is
            // used again.
            pos += length;
        }
        journal.m_files.push_back(std::move(saved));
    }
    return journal;
}

}  // namespace moLib
