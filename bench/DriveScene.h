#pragma once
// A sample project's drive opened in a real map window of 1920 x 1080 with the built-in IE table:
// the project made with the bench's options, its first log loaded, the project's cells placed by
// a position cell layer; the scene of the benchmarks of drive-test layers and analyses.

#include "BenchMapWindow.h"
#include "PositionCellLayer.h"

#include "basekit/SystemState.h"
#include "basekit/naming/LayerName.h"
#include "basekit/project/DefaultIETable.h"
#include "feedsource/CServiceManager.h"
#include "feedsource/IDataStream.h"
#include "feedsource/log/ParametersColumnCatalog.h"
#include "forgeworks/CFactory.h"
#include "listenkit/IObserver.h"
#include "listenkit/ISubject.h"
#include "make-project/SampleProject.h"
#include "view/CGeopane.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

struct DriveScene {
    static constexpr int kWidth = 1920;
    static constexpr int kHeight = 1080;

    // window: the map window's name; cells: the cell layer's; stream, when given, is made the
    // layer manager's current stream.
    DriveScene(const SampleProjectOptions& options, const char* window, const char* cells, const char* stream)
        : windowName(window)
    {
        project = folder.filePath("Sample").toStdString();
        log = SampleProject::Make(project, options).logs.front();
        CFactory::Instance()->SetProjectPath(project.c_str());
        std::vector<LogIssue> issues;
        services.OpenLog(log, issues);
        g_eSysState = SYS_STATE_LOADED;
        view = map.view;
        view->InitServiceMgr(&services);
        auto layer = std::make_unique<PositionCellLayer>(view);
        layer->SetLayerPathInMapFolder(cells);
        layer->CreateMapLayer();
        view->GetMapMgr().RegisterLayer(cells, std::move(layer), MapLayerCell);
        view->GetMapMgr().EnsureLayerSetting(cells, MapLayerCell);
        if (stream)
            view->GetMapMgr().SetStreamName(stream);
    }

    // The samples of a stream, as the host's data tree gives them.
    ISubject* Samples(const char* stream)
    {
        return services.GetDataStream(stream)->GetSubject(IDataStream::kStreamViewSubject);
    }
    // The host's road for a layer: the view's observer of it, attached to the subject and told.
    CString Show(const char* stream, const char* parameter, MapLayerTypeEnum type, ISubject* subject)
    {
        const CString name = ConstructLayerName(windowName, stream, parameter, type);
        IObserver* observer = view->GetObserver(name, type);
        subject->Attach(observer);
        observer->Update(subject);
        return name;
    }

    // The map's layers drawn at the window's size.
    void Draw()
    {
        QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        view->GetMapPtr()->DrawBase(painter, image.size());
    }
    // What a redraw of the tracking layer paints: the overlay alone, over the kept map.
    void DrawOverlay()
    {
        QPainter painter(&overlay);
        view->GetMapPtr()->DrawOverlay(painter);
    }

    BenchMapWindow map{kWidth, kHeight};
    QTemporaryDir folder;
    std::string project;
    std::string log;
    CParameters table = MakeDefaultIETable();
    CServiceManager services{std::make_shared<ParametersColumnCatalog>(table), {}};
    CGeopane* view = nullptr;
    QImage overlay{kWidth, kHeight, QImage::Format_ARGB32_Premultiplied};
    const char* windowName;
};
