#include "molib/data/shapefile/NewSetMark.h"

#include "molib/data/shapefile/ShapefilePaths.h"
#include "molib/data/shapefile/WriterProcess.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace moLib {

namespace {

constexpr const char* kMarkSuffix = ".~new";
constexpr const char* kHeader = "geopane new shapefile set 1";

// A file as its maker left it: the file itself (device and inode) and its bytes. A set just made
// holds headers alone, a few kilobytes.
struct MadeFile {
    std::string suffix;  // the file is stem + suffix
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = 0;
    std::uint64_t digest = 0;
};

struct Mark {
    pid_t maker = 0;
    std::vector<MadeFile> files;  // the .shp first
};

// FNV-1a over the file's bytes; 0 when it cannot be read.
std::uint64_t DigestOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::uint64_t digest = 14695981039346656037ull;
    for (char byte; in.get(byte);)
        digest = (digest ^ static_cast<unsigned char>(byte)) * 1099511628211ull;
    return in.eof() ? digest : 0;
}

// The file as it is now, its digest left out; none when it is not there.
std::optional<MadeFile> Stat(const std::string& stem, const std::string& suffix)
{
    struct stat status {};
    if (::stat((stem + suffix).c_str(), &status) != 0)
        return std::nullopt;
    return MadeFile{suffix, static_cast<unsigned long long>(status.st_dev),
                    static_cast<unsigned long long>(status.st_ino), static_cast<long long>(status.st_size), 0};
}

// The file is gone or still the one its maker left, with the same bytes.
bool IsGoneOrAsMade(const std::string& stem, const MadeFile& made)
{
    const std::optional<MadeFile> now = Stat(stem, made.suffix);
    return !now || (now->device == made.device && now->inode == made.inode && now->size == made.size &&
                    DigestOf(stem + made.suffix) == made.digest);
}

// A mark names only the set's own files.
bool IsSetSuffix(const std::string& suffix)
{
    for (const char* member : {".shp", ".shx", ".dbf", ".cpg", ".prj"}) {
        if (suffix.size() == 4 && strncasecmp(suffix.c_str(), member, 4) == 0)
            return true;
    }
    return false;
}

std::optional<Mark> ReadMark(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    Mark mark;
    long long maker = 0;
    if (!std::getline(in, line) || line != kHeader || !(in >> maker) || maker <= 0)
        return std::nullopt;
    mark.maker = static_cast<pid_t>(maker);
    std::string suffix;
    while (in >> suffix && suffix != "end") {
        MadeFile file{suffix};
        if (!IsSetSuffix(suffix) || !(in >> file.device >> file.inode >> file.size >> file.digest))
            return std::nullopt;
        mark.files.push_back(file);
    }
    // A mark cut short by its maker's death proves nothing.
    if (suffix != "end" || mark.files.empty() || strncasecmp(mark.files.front().suffix.c_str(), ".shp", 4) != 0)
        return std::nullopt;
    return mark;
}

}  // namespace

bool PutNewSetMark(const ShapefilePaths& paths, bool prjMade)
{
    const std::string stem = paths.shp.substr(0, paths.shp.size() - 4);
    std::ostringstream text;
    text << kHeader << '\n' << ::getpid() << '\n';
    std::vector<std::string> made = {paths.shp, paths.shx, paths.dbf, paths.cpg};
    if (prjMade)
        made.push_back(paths.prj);
    for (const std::string& path : made) {
        std::optional<MadeFile> file = Stat(stem, path.substr(stem.size()));
        if (!file)
            return false;
        file->digest = DigestOf(path);
        text << file->suffix << '\t' << file->device << '\t' << file->inode << '\t' << file->size << '\t'
             << file->digest << '\n';
    }
    text << "end\n";
    std::ofstream out(stem + kMarkSuffix, std::ios::binary | std::ios::trunc);
    out << text.str();
    out.close();
    if (out)
        return true;
    std::remove((stem + kMarkSuffix).c_str());
    return false;
}

void RemoveNewSetMark(const std::string& stem)
{
    std::remove((stem + kMarkSuffix).c_str());
}

void RemoveAbandonedNewSet(const std::string& stem, const std::function<bool(const std::string& shp)>& referenced)
{
    const std::string path = stem + kMarkSuffix;
    if (!FileExists(path))
        return;
    const std::optional<Mark> mark = ReadMark(path);
    // The sets this process made are its own to look after.
    if (mark && (mark->maker == ::getpid() || !WriterIsGone(mark->maker)))
        return;
    bool unchanged = mark.has_value();
    for (std::size_t i = 0; unchanged && i < mark->files.size(); ++i)
        unchanged = IsGoneOrAsMade(stem, mark->files[i]);
    if (unchanged && !referenced(stem + mark->files.front().suffix)) {
        for (const MadeFile& file : mark->files)
            std::remove((stem + file.suffix).c_str());
    }
    std::remove(path.c_str());
}

}  // namespace moLib
