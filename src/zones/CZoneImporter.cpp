/*
 * Takes one import from the dialog to the records of the zone layer. The source is opened as a
 * temporary layer, checked, read into a map of names and shapes, and closed again before the zone
 * layer is written. Replacing writes that map in place of the old zones; adding first passes
 * through ResolveConflicts, which decides between appending and rewriting. The result kind and the
 * replaced names stay in members for the caller to ask afterwards.
 */
#include "zones/CZoneImporter.h"

#include "afx/core/ProductCaption.h"
#include "afx/resources/CResourceHandle.h"
#include "basekit/io/ScratchFolder.h"
#include "layers/LayerManagerServices.h"
#include "layers/ViewAccess.h"
#include "mapctl/MapFilePath.h"
#include "molib/data/wrappers/CMoTableDesc.h"
#include "zones/CImportZoneDialog.h"
#include "zones/CZoneConflictDialog.h"
#include "zones/CZoneLayer.h"
#include "zones/ZoneImportNames.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

namespace {

constexpr long kPolygonShapeType = 23;
// The refused names a message lists; the rest are counted.
constexpr std::size_t kRefusedNamesShown = 20;

// The same file, however the two paths spell it.
bool IsSameFile(const CString& a, const CString& b)
{
    // The overload with an error code answers false instead of throwing, so when the zone file
    // does not exist yet, the source simply counts as another file.
    std::error_code error;
    return std::filesystem::equivalent(a.GetString(), b.GetString(), error);
}

// Copies the shapefile set of source (the siblings that exist) to folder/title.*; the new .shp
// path, or empty when the set could not be copied.
CString CopyShapefileSet(const CString& source, const CString& folder, const char* title)
{
    const std::filesystem::path from(source.GetString());
    std::error_code error;
    // A missing sibling is skipped, but one that exists and cannot be copied gives up the whole
    // set. From ZoneLayer.shp and the title ZoneLayer_bak_0, the index file ZoneLayer.shx becomes
    // ZoneLayer_bak_0.shx.
    for (const char* extension : {".shp", ".shx", ".dbf", ".prj", ".cpg"}) {
        std::filesystem::path sibling = from;
        sibling.replace_extension(extension);
        const std::filesystem::path target =
            std::filesystem::path(folder.GetString()) / (std::string(title) + extension);
        if (std::filesystem::exists(sibling, error) && !std::filesystem::copy_file(sibling, target, error))
            return {};
    }
    CString path = folder;
    path += "/";
    path += title;
    path += ".shp";
    return path;
}

}  // namespace

CZoneImporter::CZoneImporter(CGeopane* view) : m_pView(view) {}

CZoneImporter::~CZoneImporter()
{
    // Uses the view when a source is still open, so the view must outlive the importer.
    CloseSource();
}

bool CZoneImporter::Run()
{
    // Cancelling or leaving early then reports kNone and not the kind of an earlier run.
    m_nResultKind = kNone;
    CImportZoneDialog dialog(ViewAccess::AsWindow(m_pView));
    {
        CResourceHandle resourceHandle;
        if (dialog.DoModal() != IDOK)
            return false;
    }
    CString own = LayerManagerServices::GetMapFolder();
    own += CZoneLayer::kZoneFileTitle;
    own += ".shp";
    // Ends as a success with the result kind still kNone, which lets a caller tell it from an
    // import that changed zones.
    if (IsSameFile(dialog.m_strSourcePath, own))
        return true;
    // A source with the zone layer's own title would meet the zone layer on the map: it is read
    // from a copy under another name, in a fresh folder that is removed with everything in it.
    std::optional<basekit::ScratchFolder> scratch;
    CString path = dialog.m_strSourcePath;
    if (GetFileName(path).CompareNoCase("ZoneLayer.shp") == 0) {
        std::error_code error;
        scratch.emplace(CString(std::filesystem::temp_directory_path(error).string()), "zone-import-");
        if (scratch->Path().IsEmpty())
            return false;
        path = CopyShapefileSet(path, scratch->Path(), "ZoneLayer_bak_0");
        if (path.IsEmpty())
            return false;
    }
    const bool result = Import(path, dialog.m_nMode);
    // Must come before the return, where scratch removes the folder the source may lie in. If the
    // import has closed the source already, this does nothing.
    CloseSource();
    return result;
}

bool CZoneImporter::Import(const CString& path, int mode)
{
    // Names from an earlier import must not be reported as replaced by this one.
    m_vecReplacedNames.clear();
    if (mode == 0)
        return ImportReplace(path);
    if (mode == 1)
        return ImportAppend(path);
    return false;
}

bool CZoneImporter::OpenSource(const CString& path)
{
    // One source can be open at a time; a second call is refused until CloseSource has run.
    if (!ViewAccess::GetZoneLayer(m_pView) || !FileExists(path) || m_pSourceLayer)
        return false;
    auto layer = std::make_unique<CZoneLayer>(m_pView);
    if (!layer->SetLayerPath(path))
        return false;
    // Tested before OpenMapLayer, while a layer of this title in the map can still only be a
    // different one.
    if (ViewAccess::GetMapMgr(m_pView).IsLayerInMap(GetFileTitle(path))) {
        ViewAccess::MessageBox(m_pView, "存在同名图层,导入失败!", kProductCaption, MB_ICONINFORMATION);
        return false;
    }
    if (!layer->OpenMapLayer(path))
        return false;
    // The member takes ownership before the check below, so that CloseSource can undo the opening
    // when the file turns out not to be a zone file.
    m_pSourceLayer = std::move(layer);
    m_sourceMapLayer = m_pSourceLayer->GetMapLayer();
    if (!IsZoneFile(m_sourceMapLayer)) {
        ViewAccess::MessageBox(m_pView, "当前文件不是可导入的区域文件!", kProductCaption, MB_ICONEXCLAMATION);
        CloseSource();
        return false;
    }
    return true;
}

bool CZoneImporter::IsZoneFile(const moLib::CMoMapLayer& layer)
{
    if (layer.IsEmpty() || layer.GetShapeType() != kPolygonShapeType)
        return false;
    const moLib::CMoTableDesc desc = layer.GetRecords().GetTableDesc();
    // The count is tested first, so field 0 is read only when it exists. A polygon file with
    // "ZoneName" and one more field is refused.
    return desc.GetFieldCount() == 1 && desc.GetFieldName(0) == CZoneLayer::kZoneField &&
           desc.GetFieldType(0) == moLib::moString;
}

CZoneImporter::ZoneMap CZoneImporter::ReadSourceZones()
{
    const std::vector<std::pair<CString, moLib::CMoShape>> records = m_pSourceLayer->ReadZoneRecords();
    std::vector<CString> names;
    for (const auto& [name, shape] : records)
        names.push_back(name);
    // names has one entry per record in the same order, so the indices in chosen.kept address
    // records as well.
    const ImportedZoneNames chosen = SelectImportedZoneNames(names);
    ZoneMap zones;
    for (const std::size_t i : chosen.kept)
        zones[records[i].first] = records[i].second;
    if (!chosen.refused.empty()) {
        CString text;
        text.Format("区域文件中有 %d 个区域的名称无法使用，这些区域没有导入：",
                    static_cast<int>(chosen.refused.size()));
        for (std::size_t i = 0; i < std::min(chosen.refused.size(), kRefusedNamesShown); ++i)
            text += "\n" + chosen.refused[i].name + "：" + chosen.refused[i].reason;
        // With 25 refused names the message counts 25, lists 20 and ends with the dots; with
        // exactly 20 it lists them all without dots.
        if (chosen.refused.size() > kRefusedNamesShown)
            text += "\n……";
        ViewAccess::MessageBox(m_pView, text, kProductCaption, MB_ICONEXCLAMATION);
    }
    return zones;
}

void CZoneImporter::CloseSource()
{
    if (!m_pSourceLayer)
        return;
    // The layer's name is needed to take it out of the map, so this comes before the object is
    // destroyed.
    ViewAccess::GetMapMgr(m_pView).RemoveMapLayer(m_pSourceLayer->GetLayerName());
    m_pSourceLayer.reset();
    m_sourceMapLayer = moLib::CMoMapLayer();
}

bool CZoneImporter::ImportReplace(const CString& path)
{
    if (!OpenSource(path))
        return false;
    m_zones = ReadSourceZones();
    CloseSource();
    // An empty source must stop here: writing it with clear set would delete the existing zones
    // and put nothing in their place.
    const bool ok = !m_zones.empty();
    if (ok) {
        CZoneLayer* zones = ViewAccess::GetZoneLayer(m_pView);
        // The old names are collected before WriteZones deletes their records.
        for (const auto& [name, shape] : zones->ReadZones())
            m_vecReplacedNames.push_back(name);
        zones->WriteZones(m_zones, true);
    }
    m_nResultKind = kReplaced;
    return ok;
}

bool CZoneImporter::ImportAppend(const CString& path)
{
    if (!OpenSource(path))
        return false;
    ZoneMap source = ReadSourceZones();
    CZoneLayer* zones = ViewAccess::GetZoneLayer(m_pView);
    const ZoneMap current = zones->ReadZones();
    // The zones are in memory by now, so the source need not stay in the map while the conflict
    // dialog is open.
    CloseSource();
    const int resolution = ResolveConflicts(source, current, m_zones);
    if (resolution == 0)
        return false;
    // After 1, m_zones holds the imported zones alone and they go behind the existing records.
    // After 2 it holds existing and imported zones together, so the old records must be cleared or
    // the existing zones would be stored twice.
    zones->WriteZones(m_zones, resolution == 2);
    return true;
}

int CZoneImporter::ResolveConflicts(ZoneMap& source, const ZoneMap& current, ZoneMap& out)
{
    std::vector<CString> existing;
    for (const auto& [name, shape] : current)
        existing.push_back(name);
    std::vector<CString> clashes;
    for (const auto& [name, shape] : source)
        if (HasClashingName(existing, name))
            clashes.push_back(name);
    // Without a clash no existing record has to give way, so no dialog is shown and the source is
    // passed on as it is.
    if (clashes.empty()) {
        out = source;
        m_nResultKind = kAppended;
        return 1;
    }
    // The dialog works on source itself: after OK, renamed zones stand there under their new
    // names. With A and B existing and B and C imported, renaming B to D leaves C and D in source
    // for the merge.
    CZoneConflictDialog dialog(&source, &current, ViewAccess::AsWindow(m_pView));
    dialog.SetConflicts(clashes);
    {
        CResourceHandle resourceHandle;
        if (dialog.DoModal() != IDOK)
            return 0;
    }
    // An imported zone takes the place of the existing zone its name clashes with.
    out = MergeZones(current, source, m_vecReplacedNames);
    m_nResultKind = kMerged;
    return 2;
}
