// What a map window shows of a loaded stream: a parameter, its events, its records spread along
// a predefined drive route.
#include <QFileInfo>
#include <algorithm>
#include <string>

#include "GeopanePlugin.h"
#include "QuillMainWindow.h"
#include "QuillMainWindowSupport.h"
#include "QuillSession.h"
#include "UserReport.h"
#include "basekit/naming/LayerName.h"
#include "basekit/project/CProject.h"
#include "feedsource/CServiceManager.h"
#include "feedsource/IDataStream.h"
#include "feedsource/stream/CDataStream.h"
#include "feedsource/stream/EventList.h"
#include "panehost/CViewBase.h"

void QuillMainWindow::OnShowTreeParameter(const CString& stream, const CString& parameter)
{
    CString title;
    if (!ActiveMapTitle(title))
        return;
    CString error;
    if (!title.IsEmpty() && !ShowParameter(title, stream, parameter, &error))
        UserReport::Error(error);
}

IDataStream* QuillMainWindow::StreamToShow(const CString& mapName, const CString& stream, CString* error)
{
    if (!FindMapWindow(mapName)) {
        Refuse(error, CString("没有地图窗口 ") + mapName);
        return nullptr;
    }
    IDataStream* data = m_session.Services().GetDataStream(stream);
    if (!data)
        Refuse(error, CString("没有打开的数据流 ") + stream);
    return data;
}

bool QuillMainWindow::ShowParameter(const CString& mapName, const CString& stream, const CString& parameter,
                                    CString* error)
{
    IDataStream* data = StreamToShow(mapName, stream, error);
    if (!data)
        return false;
    const auto fail = [error](const CString& text) { return Refuse(error, text); };
    const auto* columns = dynamic_cast<const CDataStream*>(data);
    if (columns && !columns->Data().ColumnByName(parameter.str()))
        return fail(CString("数据流 ") + stream + " 中没有参数 " + parameter);
    if (!g_project->GetIEByName(parameter))
        return fail(CString("参数 ") + parameter + " 在项目中没有定义");
    ISubject* subject = data->GetSubject(IDataStream::kStreamViewSubject);
    if (!subject)
        return fail(CString("数据流 ") + stream + " 没有采样点");
    // A scanned parameter is shown with its lines to every scanned cell.
    const int type = parameter.Find("_Scan") >= 0 ? kScannerBestCellLineType : kIELayerType;
    const CString layerName = ConstructLayerName(mapName, stream, parameter, type);
    // The stream shown becomes the current one, which the map windows' analyses work on, as when
    // the parameter is dropped on the legend.
    m_session.Services().ActivateStream(stream, IDataStream::kStreamViewSubject, 0);
    if (!ShowSubjectOnMap(mapName, layerName, type, subject))
        return RefuseLayer(error, mapName, layerName);
    return true;
}

bool QuillMainWindow::ShowEvents(const CString& mapName, const CString& stream, CString* error)
{
    IDataStream* data = StreamToShow(mapName, stream, error);
    if (!data)
        return false;
    const auto fail = [error](const CString& text) { return Refuse(error, text); };
    ISubject* subject = data->GetSubject(IDataStream::kStreamViewSubject);
    const auto* columns = dynamic_cast<const CDataStream*>(data);
    const LogColumn* events = columns ? columns->Data().ColumnByName(EventList::kColumn) : nullptr;
    if (!subject || !events)
        return fail(CString("数据流 ") + stream + " 没有事件");
    // Every event name once, in the order the drive met them.
    std::vector<std::string> names;
    for (size_t row = 0; row < columns->Data().RowCount(); ++row) {
        const std::string_view text = events->Text(row);
        for (size_t i = 0;; ++i) {
            const std::string_view name = EventList::At(text, i);
            if (name.empty())
                break;
            if (std::find(names.begin(), names.end(), name) == names.end())
                names.emplace_back(name);
        }
    }
    if (names.empty())
        return fail(CString("数据流 ") + stream + " 没有事件");
    // Every event is tried; the first layer that could not be shown is the one told. The stream
    // becomes the current one, as for its parameters.
    m_session.Services().ActivateStream(stream, IDataStream::kStreamViewSubject, 0);
    CString refused;
    for (const std::string& name : names) {
        const CString layerName = ConstructLayerName(mapName, stream, CString(name), kEventLayerType);
        if (!ShowSubjectOnMap(mapName, layerName, kEventLayerType, subject) && refused.IsEmpty())
            refused = layerName;
    }
    return refused.IsEmpty() || RefuseLayer(error, mapName, refused);
}

bool QuillMainWindow::ShowRoute(const CString& mapName, const RouteSpread& route, CString* error)
{
    MapWindow* window = FindMapWindow(mapName);
    if (!window)
        return Refuse(error, CString("没有地图窗口 ") + mapName);
    IDataStream* data = m_session.Services().GetDataStream(route.stream);
    if (!data)
        return Refuse(error, CString("没有打开的数据流 ") + route.stream);
    const CString pointFile = CString::FromQString(QFileInfo(route.pointFile.ToQString()).absoluteFilePath());
    const CString lineFile = CString::FromQString(QFileInfo(route.lineFile.ToQString()).absoluteFilePath());
    if (!m_plugin.ShowRoute()(window->wrapper->GetView(), &pointFile, &lineFile, data))
        return Refuse(error, CString("无法打开预定义测试路线 ") + route.pointFile);
    return true;
}
