#include "mapmgr/CMapInfoConverter.h"
#include "mapmgr/MapInfoOutputMark.h"

#include "basekit/config/CSystemConfig.h"
#include "basekit/io/ScratchFolder.h"
#include "basekit/process/ProcessRun.h"
#include "mapctl/MapFilePath.h"
#include "molib/data/shapefile/ShapefilePaths.h"
#include "molib/data/shapefile/ShapefileSetMove.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <iterator>

namespace {

constexpr const char* kTranslator = "ogr2ogr";
// Of the same installation: reads the table's header.
constexpr const char* kInspector = "ogrinfo";

// One output per geometry kind, each a shapefile of a single shape type: points and text
// positions, multipoints, lines (polylines and arcs), polygons (regions, rectangles, ellipses).
// A multipoint stays one record, as it is one object of the table.
struct GeometryKind {
    const char* suffix;
    const char* filter;
    const char* type;
    const char* headerName;  // the table's geometry as ogrinfo names it when the table holds this kind alone
};

// A table whose header names points may hold multipoints as well.
constexpr GeometryKind kKinds[] = {
    {"_point", "OGR_GEOMETRY = 'POINT'", "POINT", "Point"},
    {"_multipoint", "OGR_GEOMETRY = 'MULTIPOINT'", "MULTIPOINT", "Point"},
    {"_line", "OGR_GEOMETRY IN ('LINESTRING','MULTILINESTRING')", "MULTILINESTRING", "Line String"},
    {"_polygon", "OGR_GEOMETRY IN ('POLYGON','MULTIPOLYGON')", "MULTIPOLYGON", "Polygon"},
};

// The translator runs in a folder of its own: relative paths would not reach the table.
CString Absolute(const CString& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path.str(), error);
    return error ? path : CString(absolute.lexically_normal().string());
}

CString OutputPath(const CString& folder, const CString& title, const GeometryKind& kind)
{
    CString path = folder;
    path += "/";
    path += title;
    path += kind.suffix;
    path += ".shp";
    return path;
}

// A .shp of its 100-byte header alone holds no record: the table has nothing of that kind.
bool HasRecords(const CString& shp)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(shp.str(), error);
    return !error && size > 100;
}

// Any file of the set at shp is there (the .shp in either case, or a sibling).
bool SetExists(const CString& shp)
{
    const moLib::ShapefilePaths paths = moLib::ShapefilePaths::Beside(shp.str());
    return moLib::ShapefilePaths::Find(GetFileDirectory(shp).str(), GetFileTitle(shp).str()) || paths.shxExists ||
           paths.dbfExists || paths.cpgExists || paths.prjExists;
}

// The records of a shapefile the translator wrote, from its index: a 100-byte header and eight
// bytes a record. -1 when there is no index.
long long RecordCount(const CString& shp)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(moLib::ShapefilePaths::Beside(shp.str()).shx, error);
    return error || size < 100 ? -1 : static_cast<long long>((size - 100) / 8);
}

// The rows of a table, from its .id file beside it (four bytes a row, rows without an object or
// deleted ones included): no kind holds more. -1 when there is no such file.
long long TableRows(const CString& tab)
{
    const std::filesystem::path path(tab.str());
    for (const char* extension : {".id", ".ID", ".Id", ".iD"}) {
        std::error_code error;
        const auto size = std::filesystem::file_size(std::filesystem::path(path).replace_extension(extension), error);
        if (!error)
            return static_cast<long long>(size / 4);
    }
    return -1;
}

std::vector<CString> TranslatorArguments(const CString& tab, const CString& output, const GeometryKind& kind)
{
    // Texts in GBK with a .cpg saying so, as in every shapefile we write; two-dimensional shapes.
    return {"-f",     "ESRI Shapefile", "-lco", "ENCODING=GBK", "-dim", "XY",
            "-where", kind.filter,      "-nlt", kind.type,      output, tab};
}

// The translator's own words, without the list of every format it tried when a table would not
// open ("  -> `GPKG'" lines).
CString TranslatorMessage(const CString& errorOutput)
{
    CString message;
    int start = 0;
    for (CString line = errorOutput.Tokenize("\n", start); start >= 0; line = errorOutput.Tokenize("\n", start)) {
        if (line.Left(5) == "  -> ")
            continue;
        if (!message.IsEmpty())
            message += "\n";
        message += line;
    }
    return message.Trim();
}

// What the user is told of a translator run that did not succeed; empty when it did.
CString RunProblem(const basekit::ProcessResult& result, const CString& program, int nLimitSeconds)
{
    CString detail = TranslatorMessage(result.errorOutput);
    if (detail.IsEmpty())
        detail = "没有错误信息";
    CString problem;
    switch (result.outcome) {
    case basekit::ProcessResult::Outcome::Exited:
        if (result.exitCode != 0)
            problem.Format("MapInfo 转换失败（ogr2ogr 退出码 %d）：%s", result.exitCode, detail.GetString());
        break;
    case basekit::ProcessResult::Outcome::NotStarted:
        problem.Format("无法启动 MapInfo 转换程序 %s：%s", program.GetString(), result.startError.GetString());
        break;
    case basekit::ProcessResult::Outcome::Crashed:
        problem.Format("MapInfo 转换程序 ogr2ogr 异常终止：%s", detail.GetString());
        break;
    case basekit::ProcessResult::Outcome::TimedOut:
        problem.Format("MapInfo 转换超时：%d 秒内没有完成，已停止转换。", nLimitSeconds);
        break;
    }
    return problem;
}

CString ProgramIn(const CString& folder, const char* name)
{
    CString program = folder;
    program += "/";
    program += name;
    return program;
}

// The kinds worth a translator run. The header of a table of one kind may name it (ogrinfo does
// for points alone and for lines alone), and the other kinds need no run; a table without
// geometry has none; of any other table, or when the header cannot be read, every kind is tried.
// The kinds come in the order of kKinds: when every kind is tried the likely one (regions) is the
// last, else the first.
std::vector<const GeometryKind*> KindsOfTable(const CString& folder, const CString& tab,
                                              std::chrono::milliseconds limit)
{
    std::vector<const GeometryKind*> all;
    for (const GeometryKind& kind : kKinds)
        all.push_back(&kind);
    const CString inspector = basekit::FindProgram(kInspector, folder);
    if (inspector.IsEmpty())
        return all;
    const std::vector<CString> arguments = {"-ro", "-so", "-al", "-nomd", "-nocount", "-noextent", tab};
    const basekit::ProcessResult result = basekit::RunProcesses({{inspector, arguments, folder}}, limit).front();
    const int line = result.output.Find("\nGeometry: ");
    if (result.outcome != basekit::ProcessResult::Outcome::Exited || result.exitCode != 0 || line < 0)
        return all;
    const int from = line + static_cast<int>(std::strlen("\nGeometry: "));
    const int end = result.output.Find('\n', from);
    const CString geometry = end < 0 ? result.output.Mid(from) : result.output.Mid(from, end - from);
    if (geometry == "None")
        return {};
    std::vector<const GeometryKind*> named;
    for (const GeometryKind& kind : kKinds) {
        if (geometry == kind.headerName)
            named.push_back(&kind);
    }
    return named.empty() ? all : named;
}

}  // namespace

BOOL CMapInfoConverter::GetTranslatorFolder(CString& folder)
{
    folder = GetFileDirectory(basekit::FindProgram(kTranslator, g_systemConfig.GetMapInfoTranslator().strFolder));
    return !folder.IsEmpty();
}

BOOL CMapInfoConverter::Convert(CString strTabPath, CString strDestFolder)
{
    m_outputs.clear();
    m_strError.Empty();
    const CString tab = Absolute(strTabPath);
    const CString destination = Absolute(strDestFolder);
    CString problem;
    std::error_code error;
    if (!std::filesystem::is_regular_file(tab.str(), error)) {
        problem.Format("找不到 MapInfo 文件 %s。", tab.GetString());
        return Fail(problem);
    }
    CString translatorFolder;
    if (!GetTranslatorFolder(translatorFolder)) {
        const CString& configured = g_systemConfig.GetMapInfoTranslator().strFolder;
        if (configured.IsEmpty())
            problem = "找不到 MapInfo 转换程序 ogr2ogr：请安装 GDAL（gdal-bin），或在系统设置中指定它所在的文件夹。";
        else
            problem.Format("找不到 MapInfo 转换程序：文件夹 %s 中没有可以运行的 ogr2ogr。", configured.GetString());
        return Fail(problem);
    }
    // A folder that cannot be made is told by the scratch folder that cannot be made in it.
    std::filesystem::create_directories(destination.str(), error);
    // A dot and no title at the front of the name: the search for "<title>_*.shp" never finds
    // work in progress.
    const basekit::ScratchFolder scratch(destination, ".mapinfo-");
    if (scratch.Path().IsEmpty()) {
        problem.Format("无法在文件夹 %s 中写入转换结果：%s", destination.GetString(), scratch.ErrorText().GetString());
        return Fail(problem);
    }
    if (!RunTranslator(translatorFolder, tab, scratch.Path()))
        return FALSE;
    return InstallOutputs(scratch.Path(), destination, tab);
}

BOOL CMapInfoConverter::RunTranslator(const CString& strTranslatorFolder, const CString& strTabPath,
                                      const CString& strWorkFolder)
{
    const auto limit = std::chrono::seconds(g_systemConfig.GetMapInfoTranslator().nTimeLimitSeconds);
    const auto start = std::chrono::steady_clock::now();
    std::vector<const GeometryKind*> kinds = KindsOfTable(strTranslatorFolder, strTabPath, limit);
    const CString program = ProgramIn(strTranslatorFolder, kTranslator);
    const CString title = GetFileTitle(strTabPath);
    // The kinds translated side by side, within what is left of the time limit.
    const auto translate = [&](const std::vector<const GeometryKind*>& batch) {
        std::vector<basekit::ProcessCommand> commands;
        for (const GeometryKind* kind : batch)
            commands.push_back({program,
                                TranslatorArguments(strTabPath, OutputPath(strWorkFolder, title, *kind), *kind),
                                strWorkFolder});
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(limit - (std::chrono::steady_clock::now() - start));
        for (const basekit::ProcessResult& result :
             basekit::RunProcesses(commands, std::max(left, std::chrono::milliseconds(0)))) {
            if (const CString problem = RunProblem(result, program, static_cast<int>(limit.count()));
                !problem.IsEmpty())
                return Fail(problem);
        }
        return TRUE;
    };
    // Of several kinds the likely one runs alone first, and the others only when it leaves rows of
    // the table out: a header that names points seldom hides multipoints, and a header that names
    // no kind (as of a table of regions) most often belongs to regions alone.
    const long long rows = kinds.size() > 1 ? TableRows(strTabPath) : -1;
    if (rows >= 0) {
        const auto likely = kinds.size() == std::size(kKinds) ? kinds.end() - 1 : kinds.begin();
        if (!translate({*likely}))
            return FALSE;
        if (RecordCount(OutputPath(strWorkFolder, title, **likely)) == rows)
            return TRUE;
        kinds.erase(likely);
    }
    return translate(kinds);
}

BOOL CMapInfoConverter::InstallOutputs(const CString& strWorkFolder, const CString& strDestFolder,
                                       const CString& strTabPath)
{
    const CString title = GetFileTitle(strTabPath);
    bool made[std::size(kKinds)] = {};
    for (std::size_t i = 0; i < std::size(kKinds); ++i)
        made[i] = HasRecords(OutputPath(strWorkFolder, title, kKinds[i]));
    CString problem;
    if (std::none_of(std::begin(made), std::end(made), [](bool kind) { return kind; })) {
        problem.Format("MapInfo 表 %s 中没有可以转换的点、线或面。", title.GetString());
        return Fail(problem);
    }
    // Every name is checked before any set is replaced: a set that is not ours stays whole.
    for (std::size_t i = 0; i < std::size(kKinds); ++i) {
        const CString target = OutputPath(strDestFolder, title, kKinds[i]);
        if (made[i] && SetExists(target) && !MapInfoOutputMark::Source(target)) {
            problem.Format("文件夹 %s 中已有不是由 MapInfo 转换生成的 %s，没有覆盖它：请把它移走或改名后再打开 %s。",
                           strDestFolder.GetString(), GetFileName(target).GetString(), strTabPath.GetString());
            return Fail(problem);
        }
    }
    for (std::size_t i = 0; i < std::size(kKinds); ++i) {
        if (!made[i])
            continue;
        const CString target = OutputPath(strDestFolder, title, kKinds[i]);
        // Marked first: a set that is in place is always known as ours.
        const std::string failure =
            !MapInfoOutputMark::Write(target, strTabPath)
                ? std::string("无法写入标记文件")
                : moLib::MoveShapefileSetOver(OutputPath(strWorkFolder, title, kKinds[i]).str(), target.str());
        if (!failure.empty()) {
            problem.Format("无法写入转换结果 %s：%s", target.GetString(), failure.c_str());
            return Fail(problem);
        }
        m_outputs.push_back(target);
    }
    // An earlier conversion's output of a kind the table no longer holds would pass for a result;
    // outputs of another table of the same title are that table's.
    for (std::size_t i = 0; i < std::size(kKinds); ++i) {
        const CString old = OutputPath(strDestFolder, title, kKinds[i]);
        if (!made[i] && MapInfoOutputMark::Source(old) == strTabPath) {
            moLib::RemoveShapefileSet(old.str());
            MapInfoOutputMark::Remove(old);
        }
    }
    return TRUE;
}

BOOL CMapInfoConverter::Fail(const CString& strError)
{
    m_outputs.clear();
    m_strError = strError;
    return FALSE;
}
