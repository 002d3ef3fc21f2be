#pragma once
// A project folder whose database holds a few TD-SCDMA, GSM and LTE cells, made the host
// factory's project for the duration of a test, so that the plug-in's cell lookups and dialogs
// reach them through the data mapper.

#include "basekit/db/SqliteConnection.h"
#include "forgeworks/CFactory.h"
#include "forgeworks/db/CellSchema.h"
#include "forgeworks/db/CellTableImporter.h"
#include "forgeworks/db/ProjectDatabase.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>

// Imports a cell table's CSV text into a project database; every row must be accepted.
inline void ImportCellText(SqliteConnection& db, const char* text, const char* table, int protocol)
{
    const CellImportReport report =
        CellTableImporter::ImportText(db, text, "cells.csv", *CellSchema::FindCellTable(table), protocol);
    ASSERT_TRUE(report.refused.empty()) << report.refused.front().message;
}

class CellDatabaseFixture : public ::testing::Test {
protected:
    // Two TD-SCDMA cells on one channel and code, 2 km apart; one without its LAC.
    static constexpr const char* kTdCells =
        "SiteName,CellName,CI,LAC,UARFCN,CellParameterID,Sync_dl,Longitude,Latitude,Azimuth,BeamWidth\n"
        "T1,T1_1,101,4000,10055,12,3,121.47,31.23,0,65\n"
        "T2,T2_1,201,,10055,12,3,121.49,31.23,120,65\n";
    // One CI under two LACs.
    static constexpr const char* kGsmCells = "SiteName,CellName,CI,LAC,BCCH,BSIC,Band,Longitude,Latitude\n"
                                             "G1,G1_1,501,5000,60,7,GSM900,121.47,31.23\n"
                                             "G2,G2_1,501,5001,62,7,DCS1800,121.50,31.23\n"
                                             "G3,G3_1,503,,60,7,GSM900,121.52,31.24\n";
    static constexpr const char* kLteCells =
        "SiteName,CellName,CI,LAC,CellID,TAC,Frequency,CellPhyID,Longitude,Latitude\n"
        "L1,L1_1,7001,6000,1,6000,38950,12,121.47,31.23\n";

    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        const CString project = CString::FromQString(m_folder.path());
        const std::filesystem::path database = CFactory::DatabasePathOf(project);
        std::filesystem::create_directories(database.parent_path());
        {
            const std::unique_ptr<SqliteConnection> db = ProjectDatabase::Open(database.string());
            ImportCellText(*db, kTdCells, CellSchema::kCellTable, 1);
            ImportCellText(*db, kGsmCells, CellSchema::kGsmCellTable, 2);
            ImportCellText(*db, kLteCells, CellSchema::kCellTable, 7);
        }
        CFactory::Instance()->SetProjectPath(project);
        ASSERT_NE(CFactory::Instance()->CreateDBMapper(), nullptr);
    }
    void TearDown() override { CFactory::Instance()->SetProjectPath(""); }

private:
    QTemporaryDir m_folder;
};
