// The layer manager's exports of a layer's files: a shapefile set copied whole to a destination
// the user chose, and the MapInfo export that is not offered.
#include "mapmgr/CMapMgr.h"

#include "afx/core/ProductCaption.h"
#include "layers/CMapLayerBase.h"
#include "layers/LayerNameCheck.h"
#include "layers/ViewAccess.h"
#include "molib/data/shapefile/ShapefilePaths.h"
#include "molib/data/shapefile/ShapefileSetReplacement.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

// One file of a set: where it comes from (when the source has it) and where it goes.
struct SetFile {
    std::string extension;
    std::string source;
    bool sourceExists = false;
    std::string target;
};

// The path without the extension of its file name (a dot in a folder name stays).
CString StemOf(const CString& path)
{
    const int dot = path.ReverseFind('.');
    const int separator = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return dot > separator ? path.Left(dot) : path;
}

bool IsSameFile(const std::string& a, const std::string& b)
{
    std::error_code errorA;
    std::error_code errorB;
    const std::filesystem::path pathA = std::filesystem::weakly_canonical(a, errorA);
    const std::filesystem::path pathB = std::filesystem::weakly_canonical(b, errorB);
    return !errorA && !errorB && pathA == pathB;
}

// The files of the source set beside those of the target set, in the order they are copied.
std::vector<SetFile> PairSetFiles(const moLib::ShapefilePaths& source, const moLib::ShapefilePaths& target)
{
    return {{".shp", source.shp, true, target.shp},
            {".shx", source.shx, true, target.shx},
            {".dbf", source.dbf, true, target.dbf},
            {".prj", source.prj, source.prjExists, target.prj},
            {".cpg", source.cpg, source.cpgExists, target.cpg}};
}

// Copies the source files to temporary names beside the target and moves them in together; a
// failure removes what it copied and leaves the target as it was. Empty when done, else why not.
CString ReplaceWithCopies(const std::string& stem, const std::vector<SetFile>& files)
{
    const std::string temporaryBase = moLib::NewTemporaryBase(stem);
    std::vector<moLib::SetFileMove> moves;
    for (const SetFile& file : files) {
        if (!file.sourceExists)
            continue;
        std::error_code error;
        std::filesystem::copy_file(file.source, temporaryBase + file.extension, error);
        if (error) {
            for (const moLib::SetFileMove& copied : moves)
                std::filesystem::remove(temporaryBase + copied.temporaryExtension, error);
            std::filesystem::remove(temporaryBase + file.extension, error);
            return CString("无法写入文件\"") + file.target.c_str() + "\"";
        }
        moves.push_back({file.extension, file.target});
    }
    if (const std::string failure = moLib::ReplaceShapefileSet(stem, temporaryBase, moves); !failure.empty())
        return CString("无法替换目标文件：") + failure.c_str();
    // A file of an older set that the new one lacks would make a mix of the two.
    for (const SetFile& file : files) {
        std::error_code error;
        if (!file.sourceExists)
            std::filesystem::remove(file.target, error);
    }
    return {};
}

}  // namespace

BOOL CMapMgr::ExportLayerToShapefile(CMapLayerBase* layer, CString destination, BOOL overwrite)
{
    const CString name = layer ? layer->GetLayerName() : CString();
    const CString problem = CopyLayerFiles(name, destination, overwrite);
    if (problem.IsEmpty())
        return TRUE;
    ViewAccess::MessageBox(m_pOwner, "导出图层\"" + name + "\"失败，未导出任何文件：\n" + problem, kProductCaption,
                           MB_ICONSTOP);
    return FALSE;
}

CString CMapMgr::CopyLayerFiles(const CString& name, const CString& destination, BOOL overwrite)
{
    const CString folder = GetMapFolder();
    if (const CString problem = LayerNameProblem(name, folder); !problem.IsEmpty())
        return problem;
    WaitForLayerFiles(name);
    const auto source = moLib::ShapefilePaths::Find(folder.Left(folder.GetLength() - 1).GetString(), name.GetString());
    if (!source || !source->shxExists || !source->dbfExists)
        return "图层文件不完整：缺少.shp、.shx或.dbf文件";
    const CString stem = StemOf(destination);
    const bool shpGiven =
        destination.GetLength() > stem.GetLength() && destination.Mid(stem.GetLength()).CompareNoCase(".shp") == 0;
    const moLib::ShapefilePaths target =
        moLib::ShapefilePaths::Beside(shpGiven ? destination.GetString() : (stem + ".shp").GetString());
    if (IsSameFile(source->shp, target.shp))
        return {};  // the layer's own files
    const std::vector<SetFile> files = PairSetFiles(*source, target);
    if (!overwrite) {
        for (const SetFile& file : files) {
            if (moLib::FileExists(file.target))
                return CString("目标文件\"") + file.target.c_str() + "\"已存在";
        }
    }
    return ReplaceWithCopies(stem.GetString(), files);
}

// Not built yet: the MapInfo export comes with the MapInfo converter's writer; until then it
// refuses, so that no caller reports an export that did not happen.
BOOL CMapMgr::ExportLayerToTab(CMapLayerBase* layer, CString, BOOL)
{
    const CString name = layer ? layer->GetLayerName() : CString();
    ViewAccess::MessageBox(m_pOwner, "导出图层\"" + name + "\"失败：暂不支持导出为MapInfo TAB文件，未导出任何文件",
                           kProductCaption, MB_ICONSTOP);
    return FALSE;
}
