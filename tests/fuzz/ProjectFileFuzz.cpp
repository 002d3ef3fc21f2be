// Fuzz body of the project file reader: any text is refused with a reason or gives a project
// that writes and reads back the same; its layer files come back absolute and clean, its window
// placements within what a window takes. The project folder holds a layer file in its Map folder,
// so that paths of an older file saved in another folder are taken as this one's.

#include "basekit/project/CProject.h"
#include "basekit/project/ProjectJson.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

namespace {

CString ProjectFolder()
{
    static const QTemporaryDir folder;
    static const bool made = [] {
        QDir().mkpath(folder.filePath("Map"));
        QFile(folder.filePath("Map/a.shp")).open(QIODevice::WriteOnly);
        return true;
    }();
    if (!made || !folder.isValid())
        std::abort();
    return CString::FromQString(folder.path());
}

// Refused or read: false for a file that FromJson refuses.
bool Read(const nlohmann::json& json, const CString& folder, CProject& project)
{
    try {
        ProjectJson::FromJson(json, folder, project);
        return true;
    }
    catch (const nlohmann::json::exception&) {
        return false;
    }
    catch (const std::runtime_error&) {
        return false;
    }
}

void CheckRead(const CProject& project)
{
    for (const CString& name : project.GetMapLayerSettingNames()) {
        const QString path = project.GetMapLayerSettingByName(name)->GetFilePath().ToQString();
        if (!path.isEmpty() && (!QDir::isAbsolutePath(path) || QDir::cleanPath(path) != path))
            std::abort();
    }
    for (const struct_GEOPANESETTING& window : project.GetGeopanes()) {
        const struct_RECTSETTING& r = window.m_rcNormal;
        for (const double coordinate : {r.m_dLeft, r.m_dRight, r.m_dTop, r.m_dBottom})
            if (!(coordinate >= -16777215.0 && coordinate <= 16777215.0))
                std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CString folder = ProjectFolder();
    const nlohmann::json json = nlohmann::json::parse(data, data + size, nullptr, false);
    if (json.is_discarded())
        return 0;
    CProject first;
    if (!Read(json, folder, first))
        return 0;
    CheckRead(first);
    const nlohmann::json written = ProjectJson::ToJson(first, folder);
    CProject again;
    if (!Read(written, folder, again) || ProjectJson::ToJson(again, folder) != written)
        std::abort();
    return 0;
}
