#pragma once
// Connection to a folder of shapefiles: finds and creates the data sets in it.

#include "molib/core/CMoDispatch.h"
#include "molib/data/wrappers/CMoGeoDataset.h"

namespace moLib {

class CMoTableDesc;

// Data set names become file names inside the folder: path separators and ".." in them are
// replaced by '_' so that a name cannot reach outside it.
class CMoDataConnection : public CMoDispatch {
public:
    CMoDataConnection() = default;
    explicit CMoDataConnection(LPDISPATCH object) { AttachDispatch(object); }

    // Accepts "MapObjects2.DataConnection" only.
    BOOL CreateDispatch(const char* progID);
    void AttachDispatch(LPDISPATCH object);

    [[nodiscard]] CString GetDatabase() const;
    void SetDatabase(const char* folder);
    // TRUE when the folder exists; an empty folder name means the current folder.
    BOOL Connect();
    [[nodiscard]] BOOL GetConnected() const;
    void Disconnect();

    // name.shp (or name.SHP) in the folder; an empty wrapper when it is missing or refused, with
    // the reason in GetConnectError().
    [[nodiscard]] CMoGeoDataset FindGeoDataset(const char* name);
    // Creates name.shp/.shx/.dbf/.cpg/.prj with the described fields, replacing a set of that
    // name. shapeType 21 point, 22 line, 23 polygon. Z and M values are not kept (hasZ and hasM
    // must be false). An empty wrapper on failure.
    [[nodiscard]] CMoGeoDataset AddGeoDataset(const char* name, long shapeType, const CMoTableDesc& tableDesc,
                                              bool hasZ = false, bool hasM = false);
    [[nodiscard]] CString GetConnectError() const;
    // The system's error number (errno) behind the last failed Connect or AddGeoDataset: why the
    // folder is none (ENOENT, ENOTDIR) or why its files could not be written (EACCES, EROFS,
    // ENOSPC, ...); 0 when no file operation failed (a refused name or shape type).
    [[nodiscard]] int GetConnectErrorNumber() const;
};

}  // namespace moLib
