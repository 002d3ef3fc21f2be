/*
 * Replaces a protocol's master shapefile set with a copy of a layer's set. Pending set writes are
 * waited for, the files are copied into a scratch folder, and the complete copy is then moved over
 * the master. A failure while copying leaves the master untouched, as nothing is written to it
 * before the move.
 */
#include "cells/MasterCellFiles.h"

#include "molib/data/shapefile/BackgroundSetWrite.h"
#include "molib/data/shapefile/ShapefileSetMove.h"
#include "network/ProtocolTypeEnum.h"

#include <chrono>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

CString MasterCellShapefile(const CString& projectFolder, int protocol)
{
    if (protocol == TDSCDMA)
        return projectFolder + "/Data/TDCellShpData/Cell_TD.shp";
    if (protocol == GSM)
        return projectFolder + "/Data/GSMCellShpData/Cell_GSM.shp";
    return {};
}

CString CopyToMasterCellFiles(const CString& layerShp, const CString& projectFolder, int protocol)
{
    const CString master = MasterCellShapefile(projectFolder, protocol);
    if (master.IsEmpty())
        return {};
    // The layer's files may still be written behind the picture.
    moLib::WaitForAllSetWrites();
    const fs::path target(master.str());
    const fs::path source(layerShp.str());
    // The copies go to a folder of their own beside the master set, then move over it as a set.
    const fs::path scratch =
        target.parent_path() / (".~copy" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::error_code error;
    // Making the scratch folder also makes the master's own folder, its parent, when that is
    // missing.
    fs::create_directories(scratch, error);
    const fs::path copied = scratch / target.filename();
    for (const char* extension : {".shp", ".shx", ".dbf", ".prj", ".cpg"}) {
        fs::path from = source;
        from.replace_extension(extension);
        // The .shp, .shx and .dbf are copied even when absent, so that a missing one sets the
        // error; .prj and .cpg are skipped instead. After the first error nothing more is copied.
        if (!error && (fs::exists(from) || extension == std::string(".shp") || extension == std::string(".shx") ||
                       extension == std::string(".dbf"))) {
            fs::path to = copied;
            to.replace_extension(extension);
            fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
        }
    }
    std::string failure = error ? error.message() : moLib::MoveShapefileSetOver(copied.string(), target.string());
    // The clean-up reuses error, so the failure text has to be taken before it; a failed clean-up
    // is not reported.
    fs::remove_all(scratch, error);
    return failure.c_str();
}
