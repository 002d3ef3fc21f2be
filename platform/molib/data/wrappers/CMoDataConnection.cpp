/*
 * Finds and creates shapefile datasets in one folder. The folder, the connected flag and the last
 * error live in the dispatch object, not in the wrapper, so wrappers attached to the same object
 * see the same state. SetDatabase names the folder and Connect checks it; until that check
 * succeeds, FindGeoDataset and AddGeoDataset return an empty dataset. The reason for a failure is
 * left in the object for GetConnectError and GetConnectErrorNumber.
 */
#include "molib/data/wrappers/CMoDataConnection.h"

#include "molib/core/Factory.h"
#include "molib/data/shapefile/DbfFieldMapping.h"
#include "molib/data/shapefile/FileFailure.h"
#include "molib/data/shapefile/ShapefileDataset.h"
#include "molib/data/wrappers/CMoTableDesc.h"

#include <cerrno>
#include <sys/stat.h>

namespace moLib {

namespace {

class DataConnectionObject : public CDispatchObject {
public:
    [[nodiscard]] std::string_view GetProgID() const override { return ProgID::DataConnection; }
    std::string database;
    bool connected = false;
    std::string error;
    // An errno value, or 0 when no system call is known to have failed; error may hold a text even
    // then.
    int errorNumber = 0;
};

// Has to create a DataConnectionObject: the methods below static_cast Object() to that type
// without a check.
const FactoryRegistration registration{std::string(ProgID::DataConnection),
                                       [] { return std::make_shared<DataConnectionObject>(); }};

// Turns the name into a single path component: slashes, backslashes and pairs of dots each become
// one underscore, while a single dot stays. "../a.b" gives "__a.b". Different names can end up
// equal, as "a/b" and "a_b" do.
std::string ConfinedName(std::string_view name)
{
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '/' || name[i] == '\\') {
            out.push_back('_');
        }
        else if (name[i] == '.' && i + 1 < name.size() && name[i + 1] == '.') {
            out.push_back('_');
            ++i;
        }
        else {
            out.push_back(name[i]);
        }
    }
    return out;
}

// 0 for a folder, else why it is none (ENOTDIR for anything else of that name).
int FolderProblem(const std::string& path)
{
    struct stat info {};
    // An empty path stands for the current folder, as it does in FindGeoDataset and AddGeoDataset.
    // stat follows symbolic links, so a link to a folder passes.
    if (stat(path.empty() ? "." : path.c_str(), &info) != 0)
        return errno;
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

}  // namespace

BOOL CMoDataConnection::CreateDispatch(const char* progID)
{
    return CreateAccepted(progID, {ProgID::DataConnection});
}

void CMoDataConnection::AttachDispatch(LPDISPATCH object)
{
    AttachAccepted(object, {ProgID::DataConnection});
}

CString CMoDataConnection::GetDatabase() const
{
    return CString(static_cast<DataConnectionObject&>(Object()).database);
}

void CMoDataConnection::SetDatabase(const char* folder)
{
    auto& object = static_cast<DataConnectionObject&>(Object());
    object.database = folder ? folder : "";
    // The earlier check was made for the old folder, so Connect must be called again, even when
    // the same name is set.
    object.connected = false;
}

BOOL CMoDataConnection::Connect()
{
    auto& object = static_cast<DataConnectionObject&>(Object());
    // Tested anew on each call, and success clears the earlier error. The text is the same for
    // every cause; the number tells them apart, for example ENOENT from ENOTDIR.
    object.errorNumber = FolderProblem(object.database);
    object.connected = object.errorNumber == 0;
    object.error = object.connected ? "" : object.database + ": no such folder";
    return object.connected ? TRUE : FALSE;
}

BOOL CMoDataConnection::GetConnected() const
{
    return static_cast<DataConnectionObject&>(Object()).connected ? TRUE : FALSE;
}

void CMoDataConnection::Disconnect()
{
    // Only the flag is dropped. The folder name stays, so Connect can follow without another
    // SetDatabase.
    static_cast<DataConnectionObject&>(Object()).connected = false;
}

CMoGeoDataset CMoDataConnection::FindGeoDataset(const char* name)
{
    auto& object = static_cast<DataConnectionObject&>(Object());
    if (!object.connected) {
        object.error = "数据连接未建立";
        return {};
    }
    const std::string title = ConfinedName(name ? name : "");
    const auto paths = ShapefilePaths::Find(object.database.empty() ? "." : object.database, title);
    if (!paths) {
        object.error = title + ".shp: missing";
        return {};
    }
    auto data = ShapefileDataset::Open(*paths, object.error);
    return CMoGeoDataset::Make(std::move(data));
}

CMoGeoDataset CMoDataConnection::AddGeoDataset(const char* name, long shapeType, const CMoTableDesc& tableDesc,
                                               bool hasZ, bool hasM)
{
    auto& object = static_cast<DataConnectionObject&>(Object());
    const std::string title = ConfinedName(name ? name : "");
    // Reset first, so that a refusal of the arguments below reports 0 and not the number of an
    // earlier failure.
    object.errorNumber = 0;
    // A new dataset needs a connection, a name, no Z or M values and one of three kinds: point,
    // line or polygon.
    if (!object.connected || title.empty() || hasZ || hasM ||
        (shapeType != moShapeTypePoint && shapeType != moShapeTypeLine && shapeType != moShapeTypePolygon)) {
        object.error = "无法加入数据集\"" + title + "\"（形状类型 " + std::to_string(shapeType) + "）";
        return {};
    }
    std::vector<DbfFieldSpec> fields;
    if (!tableDesc.IsEmpty()) {
        for (const FieldDef& field : tableDesc.GetFields())
            fields.push_back(MapToDbf(field));
    }
    const std::string folder = object.database.empty() ? "." : object.database;
    auto existing = ShapefilePaths::Find(folder, title);
    // When files of this title are found, Create is given their paths; otherwise the paths are
    // derived from the title in the folder.
    const ShapefilePaths paths = existing ? *existing : ShapefilePaths::Beside(folder + "/" + title + ".shp");
    // Has to exist before Create runs and still be alive when ErrorNumber is read, as it gathers
    // the file failures in between.
    FileFailureScope failures;
    auto data = ShapefileDataset::Create(paths, static_cast<short>(shapeType), fields, object.error);
    if (!data)
        object.errorNumber = failures.ErrorNumber();
    return CMoGeoDataset::Make(std::move(data));
}

CString CMoDataConnection::GetConnectError() const
{
    return CString(static_cast<DataConnectionObject&>(Object()).error);
}

int CMoDataConnection::GetConnectErrorNumber() const
{
    return static_cast<DataConnectionObject&>(Object()).errorNumber;
}

}  // namespace moLib
