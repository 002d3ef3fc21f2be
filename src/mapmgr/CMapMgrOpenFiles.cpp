// The layer manager's opening of map files: shapefiles as plain layers with the colour their
// .shx keeps, MapInfo tables through the converter, raster images placed by their world files,
// and the sorting of a batch so that points lie above lines and lines above polygons.
#include "mapmgr/CMapMgr.h"

#include "afx/core/CWinApp.h"
#include "afx/core/FileKind.h"
#include "afx/core/ProductCaption.h"
#include "afx/dialogs/MessageBox.h"
#include "afx/window/Cursors.h"
#include "basekit/naming/LayerName.h"
#include "basekit/project/CProject.h"
#include "mapctl/MapFilePath.h"
#include "mapctl/MapLayerFunctions.h"
#include "mapmgr/IndoorPlanName.h"
#include "mapmgr/ShxLayerColour.h"
#include "molib/data/shapefile/ShapefileDataset.h"
#include "molib/data/shapefile/ShapefilePaths.h"
#include "molib/data/shapefile/TextCodec.h"
#include "molib/data/table/ShapeBuffer.h"
#include "molib/geometry/ShapeType.h"
#include "view/CGeopane.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kOpenFailed = "文件打开失败！请确认格式是否正确。";
constexpr const char* kCannotOpenMapFile = "无法打开地图文件：";
// A path that names nothing, whatever the kind of file it names.
constexpr const char* kFileNotFound = "无法找到图片文件:\n";
constexpr const char* kShapesSkipped =
    "地图文件 %s 中有 %zu 个图形的坐标不是可用的数值（NaN、无穷大或绝对值超过 1e9），这些图形已跳过";
// The colour of a layer whose .shx cannot be read.
constexpr long kUnreadableShxColour = 0xFFFF;
// AddLayer's colour for a layer in the map's next colour.
constexpr long kControlChooses = -1;
// The folder of the map folder that MapInfo tables are converted into.
constexpr const char* kConversionFolder = "MapInfo";

bool IsPointType(long shapeType)
{
    return shapeType == moLib::moShapeTypePoint || shapeType == moLib::kShapeTypeMultipoint;
}

// The layer name of a shapefile or MapInfo table: its title as text (the molib layer is named so
// too), a GBK file name read as GBK.
CString LayerTitleOf(const CString& path)
{
    return CString(moLib::Utf8OrGbkText(GetFileTitle(path).str()));
}

// Both paths name one file (links and relative parts resolved); false when either is missing.
bool IsSameFile(const CString& a, const CString& b)
{
    std::error_code unknown;
    return !a.IsEmpty() && std::filesystem::equivalent(a.str(), b.str(), unknown);
}

// The open-failure text with what went wrong below it.
CString OpenFailure(const CString& detail)
{
    CString text(kOpenFailed);
    text += "\n";
    text += detail;
    return text;
}

}  // namespace

std::vector<CString> CMapMgr::OpenMapFiles(std::vector<CString> paths, BOOL atBottom, std::vector<CString>* nameTaken)
{
    const CWaitCursor wait;
    std::vector<CString> notOpened;
    for (const CString& path : paths) {
        const CString ext = GetFileExt(path);
        // A folder, a FIFO (which would block the reader) or a device is no map file either.
        if (const std::string problem = afx::RegularFileProblem(path.str()); !problem.empty()) {
            const CString text = afx::FileKindOf(path.str()) == afx::FileKind::Missing
                                     ? kFileNotFound + path
                                     : kCannotOpenMapFile + CString(problem);
            CWnd* main = AfxGetMainWnd();
            (main ? main : m_pOwner)->MessageBox(text, kProductCaption, MB_ICONEXCLAMATION);
            notOpened.push_back(path);
            continue;
        }
        const bool shapefile = ext.CompareNoCase("shp") == 0;
        const bool mapInfo = ext.CompareNoCase("tab") == 0;
        if (const CString name = shapefile || mapInfo ? LayerTitleOf(path) : GetFileName(path); IsLayerInMap(name)) {
            if (nameTaken && !IsSameFile(GetLayerFilePath(name), path))
                nameTaken->push_back(path);
            continue;
        }
        const BOOL opened = shapefile ? AddShapefileLayer(path, atBottom)
                            : mapInfo ? OpenMapInfoFile(path, atBottom)
                                      : AddImageLayer(path);
        if (!opened)
            notOpened.push_back(path);
    }
    return notOpened;
}

void CMapMgr::BeginOpenMap()
{
    m_nOpenPointLayers = 0;
    m_nOpenLineLayers = 0;
    m_nOpenOtherLayers = 0;
    m_nOpenBase = GetMapLayerCount();
}

BOOL CMapMgr::AddShapefileLayer(CString path, BOOL atBottom)
{
    const CString name = LayerTitleOf(path);
    const moLib::ShapefilePaths files = moLib::ShapefilePaths::Beside(path.str());
    if (!ShapeFilesExist(path)) {
        // What is wrong with the set: the .shp itself, else the first companion that is not a
        // regular file.
        std::string problem = afx::RegularFileProblem(files.shp);
        for (const std::string* companion : {&files.shx, &files.dbf})
            if (problem.empty())
                problem = afx::RegularFileProblem(*companion);
        m_pOwner->MessageBox(OpenFailure(path + "：同名的 .shx 或 .dbf 文件无法使用，" + CString(problem)),
                             kProductCaption, MB_ICONHAND);
        return 0;
    }
    const CString shx = files.shx;
    const ShxLayerColour stored = ReadShxLayerColour(shx);
    moLib::CMap1Ex* map = m_pOwner->GetMapPtr();
    try {
        AddLayer(map, path,
                 !stored.readable ? kUnreadableShxColour
                 : stored.colour  ? static_cast<long>(*stored.colour)
                                  : kControlChooses,
                 nullptr);
    }
    catch (const CString& problem) {
        m_pOwner->MessageBox(OpenFailure(problem), kProductCaption, MB_ICONHAND);
        return 0;
    }
    // The new layer is the one of that name on top; nothing else of that name was on the map.
    moLib::CMoMapLayer layer = GetMapLayer(name);
    if (const std::size_t skipped = layer.GetGeoDataset().GetData()->SkippedShapes(); skipped > 0) {
        CString text;
        text.Format(kShapesSkipped, path.GetString(), skipped);
        m_pOwner->MessageBox(text, kProductCaption, MB_ICONEXCLAMATION);
    }
    // A file the project names outside its folder keeps its bytes.
    if (stored.readable && !stored.colour && g_project->MayWriteLayerFile(shx)) {
        const moLib::CMoSymbol symbol(layer.GetSymbol());
        if (symbol)  // a .shx that cannot be written keeps nothing; the layer keeps its colour
            WriteShxLayerColour(shx, symbol.GetColor());
    }
    const long shapeType = layer.GetShapeType();
    ++(IsPointType(shapeType)                ? m_nOpenPointLayers
       : shapeType == moLib::moShapeTypeLine ? m_nOpenLineLayers
                                             : m_nOpenOtherLayers);
    m_mapLayerFile[name] = path;
    EnsureLayerSetting(name, MapLayerShapefile);
    ApplyLayerSetting(name);
    if (atBottom)
        map->GetLayers().MoveToBottom(static_cast<short>(GetMapLayerIndex(name)));
    return 1;
}

BOOL CMapMgr::OpenMapInfoFile(CString tabPath, BOOL atBottom)
{
    // The conversion goes to the project's map folder, never beside the user's table. Only what
    // this conversion made is opened: outputs of an earlier run, or files whose names merely look
    // alike, are not.
    if (!m_mapInfoConverter.Convert(tabPath, GetMapFolder() + kConversionFolder)) {
        m_pOwner->MessageBox(OpenFailure(m_mapInfoConverter.GetLastError()), kProductCaption, MB_ICONHAND);
        return 0;
    }
    const std::vector<CString> outputs = m_mapInfoConverter.GetOutputs();
    for (const CString& shp : outputs) {
        if (!IsLayerInMap(LayerTitleOf(shp)))
            AddShapefileLayer(shp, atBottom);
    }
    return outputs.empty() ? 0 : 1;
}

BOOL CMapMgr::AddImageLayer(CString path)
{
    if (!GeoReferenceImage(path))
        return 0;
    const std::optional<IndoorPlanFolders> plan = IndoorPlanFoldersOf(path);
    const CString imageName =
        plan ? plan->plan + "_" + plan->floor : CString(moLib::Utf8OrGbkText(GetFileName(path).str()));
    const CString name = ConstructLayerName(GetWindowTitle(), "", imageName, MapLayerImage);
    if (IsLayerInMap(name))
        return 0;
    moLib::CMoImageLayer image;
    if (!image.CreateDispatch("MapObjects2.ImageLayer"))
        return 0;
    image.SetFile(path);
    moLib::CMap1Ex* map = m_pOwner->GetMapPtr();
    if (!map->GetLayers().Add(image.GetDispatch())) {
        m_pOwner->MessageBox(OpenFailure(image.GetError()), kProductCaption, MB_ICONHAND);
        return 0;
    }
    map->GetLayers().MoveToBottom(static_cast<short>(map->GetLayerIndex(image.GetDispatch())));
    image.SetName(name);
    m_mapLayerFile[name] = path;
    InitImageLayerSetting(name, MapLayerImage);
    return 1;
}

void CMapMgr::ArrangeOpenedLayers()
{
    moLib::CMap1Ex* map = m_pOwner->GetMapPtr();
    moLib::CMoLayers& layers = map->GetLayers();
    // The first vector layer of the batch from the base on that the test picks; -1 when none.
    const auto firstOpened = [&](const auto& picks) {
        for (short index = static_cast<short>(m_nOpenBase); index < layers.GetCount(); ++index) {
            if (GetLayerType(layers, index) != moLib::moMapLayer)
                continue;
            if (picks(moLib::CMoMapLayer(layers.Item(index)).GetShapeType()))
                return index;
        }
        return static_cast<short>(-1);
    };
    // Each kind is moved, one layer at a time, to the lowest free place of its band.
    const auto sinkKind = [&](int count, int target, const auto& picks) {
        for (int i = 0; i < count; ++i, --target) {
            const short found = firstOpened(picks);
            if (found < 0)
                break;
            layers.MoveTo(found, static_cast<short>(target));
        }
    };
    const int base = m_nOpenBase;
    sinkKind(m_nOpenOtherLayers, base + m_nOpenPointLayers + m_nOpenLineLayers + m_nOpenOtherLayers - 1,
             [](long type) { return !IsPointType(type) && type != moLib::moShapeTypeLine; });
    sinkKind(m_nOpenLineLayers, base + m_nOpenPointLayers + m_nOpenLineLayers - 1,
             [](long type) { return type == moLib::moShapeTypeLine; });
    map->Refresh();
}
