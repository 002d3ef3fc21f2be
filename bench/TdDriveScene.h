#pragma once
// The scene of the benchmarks of the drive-test analyses: a real map window of 1920 x 1080 over a
// sample project of 30,000 TD-SCDMA cells (10,000 three-sector sites) and a TD-SCDMA drive of
// 1,000,000 messages with 8 neighbours, the drive loaded and made the current stream, the cells
// placed by a position cell layer.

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

#include <map>
#include <memory>
#include <string>
#include <vector>

struct TdDriveScene {
    static constexpr int kSites = 10'000;
    static constexpr int kMessages = 1'000'000;
    static constexpr int kWidth = 1920;
    static constexpr int kHeight = 1080;
    static constexpr const char* kWindow = "地图窗口";
    static constexpr const char* kStream = "TD-SCDMA_Drive";
    static constexpr const char* kParameter = "PCCPCH_RSCP";
    static constexpr const char* kCells = "地图窗口-Network-Cell";

    TdDriveScene()
    {
        SampleProjectOptions options;
        options.sites = kSites;
        options.messages = kMessages;
        options.gsmLog = false;
        options.lteLog = false;
        options.neighbours = 8;
        options.scanEntries = 1;
        project = folder.filePath("Sample").toStdString();
        log = SampleProject::Make(project, options).logs.front();
        CFactory::Instance()->SetProjectPath(project.c_str());
        std::vector<LogIssue> issues;
        services.OpenLog(log, issues);
        g_eSysState = SYS_STATE_LOADED;
        view = map.view;
        view->InitServiceMgr(&services);
        stream = services.GetDataStream(kStream);
        subject = stream->GetSubject(IDataStream::kStreamViewSubject);
        auto cells = std::make_unique<PositionCellLayer>(view);
        cells->SetLayerPathInMapFolder(kCells);
        cells->CreateMapLayer();
        view->GetMapMgr().RegisterLayer(kCells, std::move(cells), MapLayerCell);
        view->GetMapMgr().EnsureLayerSetting(kCells, MapLayerCell);
        view->GetMapMgr().SetStreamName(kStream);
    }

    // The cell that serves the most samples.
    int BusiestServingCell()
    {
        std::map<int, int> served;
        subject->BeginIteration();
        subject->MoveFirst();
        for (bool more = !subject->IsEmpty(); more; more = !subject->IsLastRecord() && subject->MoveNext()) {
            double ci = -255.0;
            if (subject->GetIEValue("CI", ci))
                ++served[static_cast<int>(ci)];
        }
        subject->EndIteration();
        int busiest = -255;
        for (const auto& [ci, count] : served)
            if (busiest == -255 || count > served[busiest])
                busiest = ci;
        return busiest;
    }

    // The host's road for the parameter: the view's observer of its IE layer, attached and told.
    CString ShowParameter()
    {
        const CString name = ConstructLayerName(kWindow, kStream, kParameter, MapLayerIE);
        IObserver* observer = view->GetObserver(name, MapLayerIE);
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

    BenchMapWindow map{kWidth, kHeight};
    QTemporaryDir folder;
    std::string project;
    std::string log;
    CParameters table = MakeDefaultIETable();
    CServiceManager services{std::make_shared<ParametersColumnCatalog>(table), {}};
    CGeopane* view = nullptr;
    IDataStream* stream = nullptr;
    ISubject* subject = nullptr;
};
