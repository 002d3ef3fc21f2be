/*
 * Writes a table to disk either as a whole new set or as one record changed in place. For a whole
 * set, WriteTemporarySet builds the files under a temporary base, and WriteShapefileSet then hands
 * them to ReplaceShapefileSet; TryShapefileSetWrite does the same build and throws it away. For
 * one record, WriteShapefileRecord opens a journal, lets WriteRecordInPlace change the files
 * through shapelib, and then commits or rolls back. Problems travel as text, empty on success, and
 * whoever chose a temporary base removes its files when the build fails.
 */
#include "molib/data/shapefile/ShapefileWriter.h"

#include "molib/data/shapefile/DbfRecordBlocks.h"
#include "molib/data/shapefile/DbfTupleEncoder.h"
#include "molib/data/shapefile/FileFailure.h"
#include "molib/data/shapefile/RecordEncoder.h"
#include "molib/data/shapefile/RecordWriteJournal.h"
#include "molib/data/shapefile/ShapefileHooks.h"
#include "molib/data/shapefile/ShapefileSetReplacement.h"
#include "molib/data/shapefile/ShapefileTypes.h"
#include "molib/data/shapefile/ShpRecordBlocks.h"
#include "molib/data/shapefile/ShxColourWord.h"
#include "molib/data/shapefile/TextCodec.h"
#include "molib/data/table/FeatureTable.h"

#include "afx/core/Gbk.h"

#include <cerrno>
#include <cstdio>
#include <future>
#include <optional>
#include <utility>
#include <vector>

namespace moLib {

namespace {

// shapelib writes no record of a dBASE table without fields (it would crash), and readers refuse one.
constexpr const char* kNoFields = "没有属性字段的图层无法写入";

constexpr const char* kWgs84 =
    "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],"
    "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";

// Closing is part of writing: shapelib writes pending headers and records then, so a failure can
// show up only after the handle is gone.
struct ShpCloser {
    void operator()(SHPInfo* handle) const { SHPClose(handle); }
};
struct DbfCloser {
    void operator()(DBFInfo* handle) const { DBFClose(handle); }
};

// Both note the error number of what failed.
bool WriteSmallFile(const std::string& path, std::string_view content)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // The file is closed even after a short write, and the result of fclose counts because
    // buffered bytes may reach the disk only there.
    const bool written = file && std::fwrite(content.data(), 1, content.size(), file) == content.size();
    const bool closed = file && std::fclose(file) == 0;
    if (!written || !closed)
        NoteFileFailure(errno);
    return written && closed;
}

// A polygon layer with Z gives 15, with M alone 25, with neither 5.
int ShpTypeOfTable(const FeatureTable& table)
{
    const ShapeColumn& shapes = table.Shapes();
    return ShpTypeOf(shapes.Kind(), shapes.HasZ(), shapes.HasM());
}

bool AddFields(DBFInfo* dbf, const FeatureTable& table)
{
    for (int f = 0; f < table.GetFieldCount(); ++f) {
        const AttributeColumn& column = table.Column(f);
        // dBASE names hold at most 10 bytes in the file's encoding, so the cut comes after the
        // conversion to GBK: five two-byte characters fit.
        const std::string name = afx::TruncateGbk(Utf8ToGbkLossy(column.Def().name.str()), 10);
        char type = 'C';
        switch (column.Def().type) {
        case moLong:
        case moDouble: type = 'N'; break;
        case moDate: type = 'D'; break;
        case moBoolean: type = 'L'; break;
        default: break;
        }
        if (DBFAddNativeFieldType(dbf, name.c_str(), type, column.Width(), column.Decimals()) < 0)
            return false;
    }
    return true;
}

// On failure this leaves behind whatever it had created; both callers pass base to
// RemoveTemporarySet.
std::string WriteTemporarySet(const FeatureTable& table, const std::string& base)
{
    ShapefileHooks hooks;
    const std::string codePage = "LDID/" + std::to_string(kGbkLanguageDriver);
    std::unique_ptr<DBFInfo, DbfCloser> dbf(DBFCreateLL((base + ".dbf").c_str(), codePage.c_str(), hooks.Hooks()));
    if (!dbf)
        return "无法创建文件";
    if (!AddFields(dbf.get(), table))
        return "无法加入属性字段";
    // shapelib writes the DBF's header; the records follow it in large blocks (DbfRecordBlocks.h),
    // on another thread while the shapes are written here. What failed there is noted here.
    dbf.reset();
    // Asked only after the reset, so that failures while closing are seen too.
    if (hooks.Failed())
        return "无法写入文件";
    auto records = std::async(std::launch::async, [&table, &base] {
        const FileFailureScope failure;
        const bool written = WriteDbfRecords(base + ".dbf", table);
        return std::pair(written, failure.ErrorNumber());
    });
    std::string problem = WriteShpAndShx(table, ShpTypeOfTable(table), base + ".shp", base + ".shx");
    // Waits for the other thread even when the shapes failed, so the .dbf is no longer being
    // written when the caller deletes the files. A problem with the shapes is reported first.
    const auto [written, error] = records.get();
    if (!problem.empty())
        return problem;
    if (!written) {
        NoteFileFailure(error);
        return "无法写入 .dbf 的记录";
    }
    if (!WriteSmallFile(base + ".cpg", kWrittenCodePage))
        return "无法写入 .cpg 文件";
    if (!WriteSmallFile(base + ".prj", kWgs84))
        return "无法写入 .prj 文件";
    return {};
}

// Works after a failure at any stage: removing a file that was never created just fails, and the
// result is ignored.
void RemoveTemporarySet(const std::string& base)
{
    for (const char* ext : {".shp", ".shx", ".dbf", ".cpg", ".prj"})
        std::remove((base + ext).c_str());
}

// The record through shapelib, which writes the record into each file and then its header.
std::string WriteRecordInPlace(const FeatureTable& table, const ShapefilePaths& paths, std::uint32_t feature)
{
    // Read before shapelib opens the file, because its header rewrite on closing does not keep
    // these words; they are put back below once the handles are closed.
    const auto words = ReadShxColourWords(paths.shx);
    std::string problem;
    {
        // Declared before the handles so that it outlives them: their closing still goes through
        // these hooks, also on the early returns.
        ShapefileHooks hooks({paths.shp, paths.shx, paths.dbf, paths.cpg});
        std::unique_ptr<SHPInfo, ShpCloser> shp(SHPOpenLL(paths.shp.c_str(), "r+b", hooks.Hooks()));
        std::unique_ptr<DBFInfo, DbfCloser> dbf(DBFOpenLL(paths.dbf.c_str(), "r+b", hooks.Hooks()));
        if (!shp || !dbf)
            return (shp ? paths.dbf : paths.shp) + "：无法打开以写入";
        const int records = DBFGetRecordCount(dbf.get());
        if (records != shp->nRecords || static_cast<std::uint32_t>(records) < feature)
            return paths.shp + "：文件与图层已不一致";
        RecordEncoder encoder(table, shp->nShapeType);
        DbfTupleEncoder tuples(table);
        // -1 makes shapelib append. With 10 records in the files, feature 3 rewrites, feature 10
        // appends, and feature 11 was refused above because it would leave a gap.
        const int target = static_cast<std::uint32_t>(records) == feature ? -1 : static_cast<int>(feature);
        // The .dbf is not touched when the shape could not be written. DBFWriteTuple needs no -1,
        // as an index equal to the record count appends.
        if (SHPWriteObject(shp.get(), target, encoder.Shape(feature)) < 0 ||
            !DBFWriteTuple(dbf.get(), static_cast<int>(feature), tuples.Tuple(feature)))
            problem = paths.shp + "：无法写入第 " + std::to_string(feature + 1) + " 条记录";
        shp.reset();
        dbf.reset();
        if (hooks.Failed() && problem.empty())
            problem = paths.shp + "：无法写入第 " + std::to_string(feature + 1) + " 条记录";
    }
    // The colour is put back even after a failed write; testing problem last keeps the first
    // message without skipping the attempt.
    if (words && !words->IsBlank() && !WriteShxColourWords(paths.shx, *words) && problem.empty())
        problem = paths.shx + "：无法保留图层颜色";
    return problem;
}

}  // namespace

std::string WriteShapefileSet(const FeatureTable& table, const ShapefilePaths& paths)
{
    if (table.GetFieldCount() == 0)
        return paths.shp + "：" + kNoFields;
    if (table.HasDeleted())
        return paths.shp + "：写入之前须先去掉已删除的要素";
    const std::string stem = paths.shp.substr(0, paths.shp.size() - 4);
    // Settles an earlier interrupted replacement first, so that this one starts from a whole set.
    RecoverShapefileSet(stem);
    const std::string base = NewTemporaryBase(stem);
    if (std::string problem = WriteTemporarySet(table, base); !problem.empty()) {
        RemoveTemporarySet(base);
        return paths.shp + "：" + problem;
    }
    // Has to happen before the move, while the old .shx is still at its path.
    if (!KeepShxColourWord(paths.shx, base + ".shx")) {
        RemoveTemporarySet(base);
        return paths.shx + "：无法保留图层颜色";
    }
    std::vector<SetFileMove> moves = {
        {".shp", paths.shp}, {".shx", paths.shx}, {".dbf", paths.dbf}, {".cpg", paths.cpg}};
    // An existing .prj is kept, since the table's projection is not consulted here. The temporary
    // one is then in no move, so it is deleted here.
    if (!paths.prjExists)
        moves.push_back({".prj", paths.prj});
    else
        std::remove((base + ".prj").c_str());
    return ReplaceShapefileSet(stem, base, moves);
}

// Stops before the colour word and the moves, so a failure in those steps is not foretold.
std::string TryShapefileSetWrite(const FeatureTable& table, const ShapefilePaths& paths)
{
    if (table.GetFieldCount() == 0)
        return paths.shp + "：" + kNoFields;
    const std::string base = NewTemporaryBase(paths.shp.substr(0, paths.shp.size() - 4));
    const std::string problem = WriteTemporarySet(table, base);
    RemoveTemporarySet(base);
    return problem.empty() ? problem : paths.shp + "：" + problem;
}

std::string WriteShapefileRecord(const FeatureTable& table, const ShapefilePaths& paths, std::uint32_t feature)
{
    if (table.GetFieldCount() == 0)
        return paths.shp + "：" + kNoFields;
    std::string problem;
    // Begun before any file is opened for writing, so that the state to return to is on record.
    std::optional<RecordWriteJournal> journal = RecordWriteJournal::Begin(paths, feature, problem);
    if (!journal)
        return paths.shp + "：" + problem;
    problem = WriteRecordInPlace(table, paths, feature);
    if (!problem.empty()) {
        // WriteRecordInPlace has closed its handles by now, so shapelib cannot write anything over
        // the restored files.
        journal->RollBack();
        return problem;
    }
    if (!journal->Commit())
        return paths.shp + "：无法删除记录日志";
    return {};
}

}  // namespace moLib
