/*
 * Tries the candidate paths in order: opens the library, resolves its entry symbols, then asks it
 * for a creator. The first path that passes all three steps is returned with its library left
 * open, since the stored function pointers lead into it. A path that fails adds its reason to
 * error, and the next one is tried.
 */
#include "GeopanePlugin.h"

#include <QCoreApplication>
#include <QDir>
#include <dlfcn.h>

#include "panehost/CViewCreator.h"

namespace {

// dlsym gives an untyped address and checks no signature, so Function must match the plug-in's own
// definition.
template <typename Function>
Function Entry(void* library, const char* name)
{
    return reinterpret_cast<Function>(dlsym(library, name));
}

}  // namespace

std::vector<std::string> GeopanePlugin::DefaultCandidates()
{
    std::vector<std::string> paths;
    // applicationDirPath needs an application object; without one this candidate is left out.
    if (QCoreApplication::instance())
        paths.push_back(QDir(QCoreApplication::applicationDirPath()).filePath(kFileName).toStdString());
#ifdef GEOPANE_PLUGIN_BUILD_PATH
    paths.emplace_back(GEOPANE_PLUGIN_BUILD_PATH);
#endif
    return paths;
}

std::unique_ptr<GeopanePlugin> GeopanePlugin::Load(const std::vector<std::string>& candidates, std::string& error)
{
    // Set before the first attempt so that each failure can append its line; success clears it.
    error = "找不到地图插件 " + std::string(kFileName) + "：";
    if (candidates.empty())
        error += "没有可查找的位置";
    for (const std::string& path : candidates) {
        // RTLD_NOW makes an unresolved function fail here instead of at a later call; RTLD_LOCAL
        // keeps the plug-in's symbols out of the lookup for libraries loaded afterwards.
        void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* reason = dlerror();
            // The loader's own words name the cause: the technical detail, in parentheses.
            error += "\n" + path + ": 无法加载" + (reason ? "（" + std::string(reason) + "）" : std::string());
            continue;
        }
        // Each entry the host calls, looked up by its symbol; the names of those missing are told.
        std::string missing;
        // The function type is deduced from the pointer being filled, so the cast agrees with it.
        // A missing symbol does not stop the lookup, so one message names them all.
        const auto entry = [&]<typename Function>(Function& function, const char* symbol) {
            function = Entry<Function>(library, symbol);
            if (!function)
                missing += (missing.empty() ? "" : "、") + std::string(symbol);
        };
        std::unique_ptr<GeopanePlugin> plugin(new GeopanePlugin);
        CreateViewCreatorFn makeCreator = nullptr;
        entry(makeCreator, kCreateViewCreatorSymbol);
        entry(plugin->m_initServiceMgr, kInitServiceMgrSymbol);
        entry(plugin->m_openMap, kOpenMapSymbol);
        entry(plugin->m_getObserver, kGetObserverSymbol);
        entry(plugin->m_saveState, kSaveStateSymbol);
        entry(plugin->m_showLogTrace, kShowLogTraceSymbol);
        entry(plugin->m_showCellQuery, kShowCellQuerySymbol);
        entry(plugin->m_printMap, kPrintMapSymbol);
        entry(plugin->m_exportMap, kExportMapSymbol);
        entry(plugin->m_showRoute, kShowRouteSymbol);
        entry(plugin->m_createZoneLayer, kCreateZoneLayerSymbol);
        entry(plugin->m_showZoneToolbar, kShowZoneToolbarSymbol);
        entry(plugin->m_layersWritten, kLayersWrittenSymbol);
        entry(plugin->m_followActiveStream, kFollowActiveStreamSymbol);
        entry(plugin->m_clickCell, kClickCellSymbol);
        entry(plugin->m_dragOnMap, kDragOnMapSymbol);
        entry(plugin->m_beforeCloseLogFile, kBeforeCloseLogFileSymbol);
        entry(plugin->m_beforeDeleteProducer, kBeforeDeleteProducerSymbol);
        entry(plugin->m_clearNCellModifyContent, kClearNCellModifyContentSymbol);
        entry(plugin->m_respondOptionForFreqCodeLayer, kRespondOptionForFreqCodeLayerSymbol);
        entry(plugin->m_removeTDGSMDataFromMap, kRemoveTDGSMDataFromMapSymbol);
        entry(plugin->m_synSameFreqCodeToMap, kSynSameFreqCodeToMapSymbol);
        entry(plugin->m_initStreamList, kInitStreamListSymbol);
        entry(plugin->m_reopenLayer, kReopenLayerSymbol);
        // This must come before makeCreator is called, which is null when its symbol is missing.
        if (!missing.empty()) {
            error += "\n" + path + ": 缺少插件入口 " + missing;
            // The plugin object is destroyed after this close, at the end of the loop turn; its
            // creator is still empty then, so no library code runs.
            dlclose(library);
            continue;
        }
        plugin->m_creator.reset(makeCreator());
        if (!plugin->m_creator) {
            error += "\n" + path + ": 插件没有返回创建器";
            dlclose(library);
            continue;
        }
        plugin->m_path = path;
        error.clear();
        return plugin;
    }
    return nullptr;
}

// Defined here because deleting the creator needs the complete CViewCreator type, which the header
// only declares.
GeopanePlugin::~GeopanePlugin() = default;
