#include "GeopanePlugin.h"

#include <QCoreApplication>
#include <QDir>
#include <dlfcn.h>

#include "panehost/CViewCreator.h"

namespace {

template <typename Function>
Function Entry(void* library, const char* name)
{
    return reinterpret_cast<Function>(dlsym(library, name));
}

}  // namespace

std::vector<std::string> GeopanePlugin::DefaultCandidates()
{
    std::vector<std::string> paths;
    if (QCoreApplication::instance())
        paths.push_back(QDir(QCoreApplication::applicationDirPath()).filePath(kFileName).toStdString());
#ifdef GEOPANE_PLUGIN_BUILD_PATH
    paths.emplace_back(GEOPANE_PLUGIN_BUILD_PATH);
#endif
    return paths;
}

std::unique_ptr<GeopanePlugin> GeopanePlugin::Load(const std::vector<std::string>& candidates, std::string& error)
{
    error = "找不到地图插件 " + std::string(kFileName) + "：";
    if (candidates.empty())
        error += "没有可查找的位置";
    for (const std::string& path : candidates) {
        void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* reason = dlerror();
            error += "\n" + path + ": " + (reason ? reason : "无法加载");
            continue;
        }
        auto makeCreator = Entry<CreateViewCreatorFn>(library, kCreateViewCreatorSymbol);
        auto initServiceMgr = Entry<InitServiceMgrFn>(library, kInitServiceMgrSymbol);
        auto openMap = Entry<OpenMapFn>(library, kOpenMapSymbol);
        auto getObserver = Entry<GetObserverFn>(library, kGetObserverSymbol);
        auto saveState = Entry<SaveStateFn>(library, kSaveStateSymbol);
        auto printMap = Entry<PrintMapFn>(library, kPrintMapSymbol);
        auto createZoneLayer = Entry<CreateZoneLayerFn>(library, kCreateZoneLayerSymbol);
        auto showZoneToolbar = Entry<ShowZoneToolbarFn>(library, kShowZoneToolbarSymbol);
        if (!makeCreator || !initServiceMgr || !openMap || !getObserver || !saveState || !printMap ||
            !createZoneLayer || !showZoneToolbar) {
            error += "\n" + path + ": 缺少插件入口 " + kCreateViewCreatorSymbol + "、" + kInitServiceMgrSymbol + "、" +
                     kOpenMapSymbol + "、" + kGetObserverSymbol + "、" + kSaveStateSymbol + "、" + kPrintMapSymbol +
                     "、" + kCreateZoneLayerSymbol + " 或 " + kShowZoneToolbarSymbol;
            dlclose(library);
            continue;
        }
        std::unique_ptr<GeopanePlugin> plugin(new GeopanePlugin);
        plugin->m_creator.reset(makeCreator());
        if (!plugin->m_creator) {
            error += "\n" + path + ": 插件没有返回创建器";
            dlclose(library);
            continue;
        }
        plugin->m_path = path;
        plugin->m_initServiceMgr = initServiceMgr;
        plugin->m_openMap = openMap;
        plugin->m_getObserver = getObserver;
        plugin->m_saveState = saveState;
        plugin->m_printMap = printMap;
        plugin->m_createZoneLayer = createZoneLayer;
        plugin->m_showZoneToolbar = showZoneToolbar;
        error.clear();
        return plugin;
    }
    return nullptr;
}

GeopanePlugin::~GeopanePlugin() = default;
