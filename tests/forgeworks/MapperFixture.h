/*
 * Gives each test its own folder, database and mapper, filled from short CSV texts and removed
 * afterwards. The texts go through the importer into the mapper's own database, and one Reload
 * then lets the mapper take up the rows. Tests derive from the fixture and work on the mapper,
 * importing more where they need it.
 */
#pragma once
// A project database in a temporary file with a few hand-made cells.

#include "forgeworks/db/CellSchema.h"
#include "forgeworks/db/CellTableImporter.h"
#include "forgeworks/mapper/CDBMapper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

class MapperFixture : public ::testing::Test {
protected:
    // Site "O'Brien" has a quote in its name; its longitude has more decimals than "%f" prints.
    static constexpr const char* kTdCells =
        "SiteName,CellName,CI,LAC,UARFCN,CellParameterID,Longitude,Latitude,Azimuth,BeamWidth\n"
        "O'Brien,OB_1,101,4000,10055,12,121.47000049,31.23,0,65\n"
        "O'Brien,OB_2,102,4000,10063,13,121.47000049,31.23,120,65\n"
        "\"Site \"\"B\"\"\",B_1,201,4000,10055,12,121.49,31.23,0,65\n"
        "Site C,C_1,301,4001,10055,12,121.53,31.25,0,65\n";
    // G1_1 and G2_1 share CI 501 and differ by LAC, so CI alone does not identify a cell here;
    // G1_1 and G3_1 share BCCH 60 and BSIC 7.
    static constexpr const char* kGsmCells = "SiteName,CellName,CI,LAC,BCCH,BSIC,Longitude,Latitude\n"
                                             "G1,G1_1,501,5000,60,7,121.47,31.23\n"
                                             "G2,G2_1,501,5001,62,7,121.50,31.23\n"
                                             "G3,G3_1,503,5000,60,7,121.52,31.24\n";

    void SetUp() override
    {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        m_folder =
            std::filesystem::temp_directory_path() / ("forgeworks_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
        m_mapper = std::make_unique<CDBMapper>((m_folder / "quorlog.mdb").string());
        Import(kTdCells, CellSchema::kCellTable, 1);
        Import(kGsmCells, CellSchema::kGsmCellTable, 2);
        Import("SiteName,CellName,CI,LAC,Frequency,CellPhyID,Longitude,Latitude\nL1,L1_1,7001,6000,38950,12,121.47,31."
               "23\n",
               CellSchema::kCellTable, 7);
        m_mapper->Reload();
    }
    void TearDown() override
    {
        // The mapper goes before the folder, so that it no longer holds the database when the file
        // is deleted.
        m_mapper.reset();
        std::filesystem::remove_all(m_folder);
    }

    // Does not reload the mapper: a caller that wants the mapper to see the new rows calls Reload
    // afterwards, as SetUp does once for its three imports.
    CellImportReport Import(const std::string& text, const char* table, int protocol,
                            CellImportMode mode = CellImportMode::Add)
    {
        // The lookup result is dereferenced unchecked, so the table must be one that CellSchema
        // knows.
        return CellTableImporter::ImportText(m_mapper->Database(), text, "cells.csv", *CellSchema::FindCellTable(table),
                                             protocol, mode);
    }

    std::filesystem::path m_folder;
    std::unique_ptr<CDBMapper> m_mapper;
};
