// The layer manager's removals: one layer with its setting and files, every layer, and the cell
// layers of one technology.
#include "layers/CMapMgr.h"

#include "basekit/project/CProject.h"
#include "legend/CLegendView.h"

namespace {

// The technology suffixes of cell layer names.
constexpr const char* kGsmSuffix = "_GSM";
constexpr const char* kWcdmaSuffix = "_WCDMA";
// The leading underscore keeps this suffix from matching inside "_WCDMA", where a W stands before
// CDMA.
constexpr const char* kCdmaSuffix = "_CDMA";
constexpr const char* kLteSuffix = "_LTE";

bool Contains(const CString& name, const char* part)
{
    return name.Find(part) >= 0;
}

// The layer name marks a layer of that protocol; no protocol but those listed matches.
bool IsOfProtocol(const CString& name, ProtocolTypeEnum protocol)
{
    const bool others = Contains(name, kWcdmaSuffix) || Contains(name, kCdmaSuffix) || Contains(name, kLteSuffix);
    switch (protocol) {
    case GSM: return Contains(name, kGsmSuffix);
    case WCDMA: return Contains(name, kWcdmaSuffix);
    case CDMA: return Contains(name, kCdmaSuffix);
    case LTE: return Contains(name, kLteSuffix);
    // TD-SCDMA layers are known by carrying none of the four suffixes, so a new technology suffix
    // has to be excluded here as well.
    case TDSCDMA: return !others && !Contains(name, kGsmSuffix);
    // GSM names pass here too: a name with "_GSM" matches both GSM and DOUBLEPROTOCOL, one with
    // "_LTE" matches neither, and one without a suffix matches TDSCDMA and DOUBLEPROTOCOL.
    case DOUBLEPROTOCOL: return !others;
    default: return false;
    }
}

} // namespace

BOOL CMapMgr::RemoveLayer(CString name, BOOL deleteFiles)
{
    ClearLayerSelection(name);
    RemoveMapLayer(name);
    UnregisterLayer(name);
    g_project->RemoveMapLayerSetting(name);
    // The recorded path is passed by reference out of the map entry, so the entry may be erased
    // only after DeleteShapeFiles has returned. A layer without a recorded file skips both steps.
    if (const auto file = m_mapLayerFile.find(name); file != m_mapLayerFile.end()) {
        if (deleteFiles)
            DeleteShapeFiles(file->second);
        m_mapLayerFile.erase(file);
    }
    g_project->SetModifiedFlag(TRUE);
    return TRUE;
}

void CMapMgr::RemoveLayerWithLegend(CString name)
{
    RemoveLayer(name, FALSE);
    if (CLegendView* legend = GetLegend())
        legend->RemoveLayer(name);
}

void CMapMgr::CloseAllLayers(BOOL deleteFiles)
{
    for (const CString& name : GetMapLayerNames())
        RemoveLayer(name, deleteFiles);
    // Set here as well, so the project counts as modified even when there was no layer to remove.
    g_project->SetModifiedFlag(TRUE);
}

void CMapMgr::RemoveAllBSAnalyMapLayers(ProtocolTypeEnum protocol)
{
    using R = LayerRegistryEnum;
    // The names are gathered into a list of their own first, because RemoveLayer unregisters
    // layers and so changes the registries this test asks.
    const std::vector<CString> names = MapLayerNamesWhere([this](const CString& name) {
        return IsInRegistry(R::CellCheck, name) || IsInRegistry(R::NeighborAdvice, name) ||
               IsInRegistry(R::CellVariant, name) || IsInRegistry(R::Cell, name) || IsInRegistry(R::SiteValue, name);
    });
    for (const CString& name : names) {
        if (IsOfProtocol(name, protocol))
            RemoveLayer(name, FALSE);
    }
}

// Unlike CloseAllLayers, this leaves the layers' settings in the project and their files on disk,
// and does not itself mark the project as modified.
void CMapMgr::RemoveAllMapLayers()
{
    for (const CString& name : GetMapLayerNames()) {
        RemoveMapLayer(name);
        UnregisterLayer(name);
        m_mapLayerFile.erase(name);
    }
}
