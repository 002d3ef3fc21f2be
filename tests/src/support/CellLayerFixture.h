#pragma once
// Cell layers of a real map window fed, as the host feeds them, with cell subjects from the
// project database that a test fills.

#include "LayerTestSupport.h"
#include "basekit/db/SqliteConnection.h"
#include "cells/CCellLayer.h"
#include "forgeworks/CFactory.h"
#include "forgeworks/IDBMapper.h"
#include "forgeworks/db/CellSchema.h"
#include "forgeworks/db/CellTableImporter.h"
#include "forgeworks/db/ProjectDatabase.h"
#include "listenkit/IObserver.h"
#include "mapmgr/CMapMgr.h"
#include "molib/data/wrappers/CMoMapLayer.h"
#include "molib/data/wrappers/CMoRecordset.h"
#include "molib/geometry/CMoRectangle.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The columns that place a cell, after a table's own.
inline constexpr const char* kPlacement = ",CalCarrNum,CalCarrIn,Longitude,Latitude,Azimuth,BeamWidth\n";

class CellLayerFixture : public LayerWindowTest {
protected:
    void SetUp() override
    {
        LayerWindowTest::SetUp();
        std::filesystem::create_directories(std::filesystem::path(g_project->GetDatabasePath().str()).parent_path());
        CFactory::Instance()->SetProjectPath(g_project->GetPath());
    }
    void TearDown() override
    {
        subjects.clear();
        CFactory::Instance()->SetProjectPath("");
        LayerWindowTest::TearDown();
    }

    // The cells of csv (header and rows) imported as the network's table.
    void Import(const std::string& csv, const char* table, int protocol)
    {
        const std::unique_ptr<SqliteConnection> db = ProjectDatabase::Open(g_project->GetDatabasePath().str());
        const CellImportReport report =
            CellTableImporter::ImportText(*db, csv, "cells.csv", *CellSchema::FindCellTable(table), protocol);
        ASSERT_TRUE(report.refused.empty()) << report.refused.front().line << ": " << report.refused.front().message;
        CFactory::Instance()->SetProjectPath("");
        CFactory::Instance()->SetProjectPath(g_project->GetPath());
    }

    // The layer of that name and type fed, as the host feeds it, with the network's cells.
    CMapLayerBase* Feed(const CString& name, int protocol, MapLayerTypeEnum type)
    {
        IObserver* observer = view->GetObserver(name, type);
        if (!observer)
            return nullptr;
        subjects.emplace_back(CFactory::Instance()->CreateSubject(2));
        ISubject* subject = subjects.back().get();
        EXPECT_TRUE(CFactory::Instance()->CreateDBMapper()->LoadCellsToSubject(0, subject, protocol, ""));
        subject->Attach(observer);
        observer->Update(subject);
        return view->GetMapMgr().GetLayer(name);
    }
    CCellLayer* Show(const CString& name, int protocol)
    {
        return dynamic_cast<CCellLayer*>(Feed(name, protocol, MapLayerCell));
    }

    static long Features(CMapLayerBase* layer) { return layer->GetMapLayer().GetRecords().GetCount(); }
    static double Width(const moLib::CMoShape& shape) { return shape.GetExtent().GetWidth(); }

    std::vector<std::unique_ptr<ISubject>> subjects;
};
