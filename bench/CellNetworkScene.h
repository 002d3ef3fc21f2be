#pragma once
// A maximised map window of 1920 x 1080 over a project whose database a bench fills with a cell
// network, the cells shown and the map drawn as the host shows and draws them: the scene of the
// network check and code plan benchmarks. Each bench defines TheScene() once, as the one scene of
// its process (it lives to the end: the host's windows outlive the benchmarks).

#include <benchmark/benchmark.h>

#include "BenchMapWindow.h"

#include "basekit/db/SqliteConnection.h"
#include "basekit/project/CMapLayerSetting.h"
#include "basekit/project/CProject.h"
#include "cells/CCellLayer.h"
#include "forgeworks/CFactory.h"
#include "forgeworks/IDBMapper.h"
#include "forgeworks/db/ProjectDatabase.h"
#include "listenkit/IObserver.h"
#include "listenkit/ISubject.h"
#include "mapmgr/CMapMgr.h"
#include "view/CGeopane.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

struct CellNetworkScene : BenchMapWindow {
    static constexpr int kWidth = 1920;
    static constexpr int kHeight = 1080;
    static constexpr const char* kCellLayer = "地图窗口-Network-Cell";

    // fill writes the network into the new project's database.
    explicit CellNetworkScene(const std::function<void(SqliteConnection&)>& fill) : BenchMapWindow(kWidth, kHeight)
    {
        database = g_project->GetDatabasePath().str();
        std::filesystem::create_directories(std::filesystem::path(database).parent_path());
        fill(*ProjectDatabase::Open(database));
        CFactory::Instance()->SetProjectPath(g_project->GetPath());
        cells.reset(CFactory::Instance()->CreateSubject(2));
        window->ShowWindow(WND_MAXIMIZED);
    }

    CMapMgr& Manager() { return view->GetMapMgr(); }

    // The cells read from the database into the cell layer, as the host shows them.
    CCellLayer* ShowCells()
    {
        CFactory::Instance()->CreateDBMapper()->LoadCellsToSubject(0, cells.get(), 1, "");
        IObserver* observer = view->GetObserver(kCellLayer, MapLayerCell);
        cells->Attach(observer);
        observer->Update(cells.get());
        g_project->GetMapLayerSettingByName(kCellLayer)->SetLayerVisibility(1);
        return dynamic_cast<CCellLayer*>(Manager().GetLayer(kCellLayer));
    }

    // The whole map drawn as the window draws it, its overlay (the check layers' lines) too.
    void Draw()
    {
        QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        view->GetMapPtr()->DrawBase(painter, image.size());
        view->GetMapPtr()->DrawOverlay(painter);
    }

    // What the window paints after a change: the drawn map where it stayed valid, the rest again.
    void Repaint() { view->GetMapWnd()->GetSafeHwnd()->repaint(); }
    // What a change asked the window to paint is painted, as the host's event loop paints it
    // before the user's next command: a bench's tidying up costs the next iteration nothing.
    void Settle() { QCoreApplication::processEvents(); }

    std::string database;
    std::unique_ptr<ISubject> cells;
};

CellNetworkScene& TheScene();

// The cell layer's own load of the cells with its first drawing: the yardstick of the checks.
inline void CellLayerLoad(benchmark::State& state)
{
    CellNetworkScene& scene = TheScene();
    scene.Settle();
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.ShowCells());
        scene.Draw();
        state.PauseTiming();
        scene.Manager().RemoveLayer(CellNetworkScene::kCellLayer, TRUE);
        scene.Settle();
        state.ResumeTiming();
    }
}

// The cells shown once, for the checks that work on them.
inline CCellLayer& ShownCells()
{
    static CCellLayer* layer = TheScene().ShowCells();
    return *layer;
}
