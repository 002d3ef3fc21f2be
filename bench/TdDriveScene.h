#pragma once
// The scene of the benchmarks of the drive-test analyses: a real map window of 1920 x 1080 over a
// sample project of 30,000 TD-SCDMA cells (10,000 three-sector sites) and a TD-SCDMA drive of
// 1,000,000 messages with 8 neighbours, the drive loaded and made the current stream, the cells
// placed by a position cell layer.

#include "DriveScene.h"

#include <map>

struct TdDriveScene : DriveScene {
    static constexpr int kSites = 10'000;
    static constexpr int kMessages = 1'000'000;
    static constexpr const char* kWindow = "地图窗口";
    static constexpr const char* kStream = "TD-SCDMA_Drive";
    static constexpr const char* kParameter = "PCCPCH_RSCP";
    static constexpr const char* kCells = "地图窗口-Network-Cell";

    TdDriveScene()
        : DriveScene({.sites = kSites,
                      .messages = kMessages,
                      .neighbours = 8,
                      .scanEntries = 1,
                      .gsmLog = false,
                      .lteLog = false},
                     kWindow, kCells, kStream)
    {
        stream = services.GetDataStream(kStream);
        subject = Samples(kStream);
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
    CString ShowParameter() { return Show(kStream, kParameter, MapLayerIE, subject); }

    IDataStream* stream = nullptr;
    ISubject* subject = nullptr;
};
