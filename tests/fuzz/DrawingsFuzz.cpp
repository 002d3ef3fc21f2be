// Fuzz body of the drawings file: any bytes are read or refused with a reason, never both; a save
// over a file that was refused keeps it aside and says so, and what was read is written and read
// back the same (shapes, texts, and coordinates to their eight decimals).

#include "mapctl/DrawingsFile.h"
#include "molib/geometry/PathData.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// In memory where the system offers it: every input writes the file and a save replaces it.
const fs::path& Folder()
{
    static const fs::path folder = [] {
        const fs::path root = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        const fs::path made = root / ("geopane_drawings_fuzz_" + std::to_string(::getpid()));
        fs::create_directories(made);
        return made;
    }();
    return folder;
}

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// What a number reads back as once written with eight decimals.
void RequireSame(double written, double read)
{
    Require(std::fabs(written - read) <= 5.1e-9 + std::fabs(written) * 4e-16);
}

void RequireSame(std::span<const double> written, std::span<const double> read)
{
    Require(written.size() == read.size());
    for (std::size_t i = 0; i < written.size(); ++i)
        RequireSame(written[i], read[i]);
}

template <class T, class Same>
void RequireSection(const std::optional<std::vector<T>>& written, const std::optional<std::vector<T>>& read, Same same)
{
    Require(written.has_value() == read.has_value());
    if (!written)
        return;
    Require(written->size() == read->size());
    for (std::size_t i = 0; i < written->size(); ++i)
        same((*written)[i], (*read)[i]);
}

void RequireSides(const moLib::CMoSidedShape& written, const moLib::CMoSidedShape& read)
{
    const double a[] = {written.GetLeft(), written.GetTop(), written.GetRight(), written.GetBottom()};
    const double b[] = {read.GetLeft(), read.GetTop(), read.GetRight(), read.GetBottom()};
    RequireSame(a, b);
}

// A line is written by its first two points; a polygon by its first part.
std::vector<double> WrittenLine(const moLib::CMoLine& line)
{
    const moLib::PathData& path = line.GetPathData();
    if (path.GetPartCount() == 0 || path.GetPointCount(0) < 2)
        return {0, 0, 0, 0};
    const std::span<const double> xy = path.PartCoordinates(0);
    return {xy.begin(), xy.begin() + 4};
}

void RequireSameContent(const DrawingsFileContent& written, const DrawingsFileContent& read)
{
    RequireSection(written.texts, read.texts, [](const StoredTextBox& a, const StoredTextBox& b) {
        const double sidesA[] = {a.left, a.top, a.right, a.bottom};
        const double sidesB[] = {b.left, b.top, b.right, b.bottom};
        RequireSame(sidesA, sidesB);
        Require(a.text == b.text);
    });
    RequireSection(written.lines, read.lines, [](const moLib::CMoLine& a, const moLib::CMoLine& b) {
        RequireSame(WrittenLine(a), b.GetPathData().Coordinates());
    });
    RequireSection(written.rects, read.rects, RequireSides);
    RequireSection(written.polygons, read.polygons, [](const moLib::CMoPolygon& a, const moLib::CMoPolygon& b) {
        RequireSame(a.GetPathData().PartCoordinates(0), b.GetPathData().Coordinates());
    });
    RequireSection(written.ellipses, read.ellipses, RequireSides);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fs::path file = Folder() / "SimpleToolDraw.xml";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const CString path(file.string());

    CString problem;
    const std::optional<DrawingsFileContent> read = ReadDrawingsFile(path, &problem);
    Require(read.has_value() == problem.IsEmpty());  // exactly one of drawings and a reason

    const DrawingsFileContent content = read.value_or(DrawingsFileContent{});
    CString message;
    Require(WriteDrawingsFile(path, content, &message));
    // A refused file is kept aside, and the save says so; a read one is simply replaced.
    const fs::path aside = Folder() / "SimpleToolDraw.xml.unreadable";
    Require(message.IsEmpty() == read.has_value() && fs::exists(aside) == !read.has_value());
    fs::remove(aside);

    const std::optional<DrawingsFileContent> again = ReadDrawingsFile(path, &problem);
    Require(again.has_value());
    RequireSameContent(content, *again);
    return 0;
}
