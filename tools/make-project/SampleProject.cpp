/*
 * Builds a complete sample project in a folder from a single network plan. The plan's cells are
 * written as one CSV table per network and imported into a new database, which then receives the
 * neighbour relations and code groups; the project file, background maps, zones and the wanted
 * drive logs follow. Plan, plane and seed are shared by these steps, so the tables and the drives
 * describe the same network in the same place. Refused rows and project file errors are collected
 * in the result and do not stop the build.
 */
#include "make-project/SampleProject.h"

#include "basekit/project/CProject.h"

#include "basekit/db/SqliteConnection.h"
#include "basekit/db/SqliteStatement.h"
#include "basekit/db/SqliteTransaction.h"
#include "forgeworks/db/CellSchema.h"
#include "forgeworks/db/CellTableImporter.h"
#include "forgeworks/db/ProjectDatabase.h"
#include "make-project/BackgroundMap.h"
#include "make-project/CsvWriter.h"
#include "make-project/DriveLogWriter.h"
#include "make-project/DriveRoute.h"
#include "make-project/LocalPlane.h"
#include "make-project/NetworkPlan.h"
#include "make-project/SampleZones.h"

#include <cmath>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
// One TD-SCDMA cell where the drives start, the centre site's second sector, stands in for an
// indoor cell beside the road: the drive's samples it serves leak from a building.
bool IsIndoorCell(const PlannedCell& cell)
{
    // Site 0 is the middle of the hexagonal grid and sectors count from 0, so this is the cell
    // whose name ends in _T2.
    return cell.network == Network::TdScdma && cell.site == 0 && cell.sector == 1;
}

// Writes the header and then one row for each cell of the network. Both parts branch by network on
// their own, so a column added to one must be added at the same place in the other: 6 common
// fields, then 4 for GSM or LTE and 5 for TD-SCDMA, then 9 common ones.
void WriteCellTable(const std::string& path, const NetworkPlan& plan, Network network, const LocalPlane& plane)
{
    CsvWriter out(path);
    const bool gsm = network == Network::Gsm;
    const bool lte = network == Network::Lte;
    for (const char* name : {"SiteName", "CellName", "CI", "LAC", "MCC", "MNC"})
        out.Field(name);
    if (gsm) {
        for (const char* name : {"BCCH", "BSIC", "Band", "HCS"})
            out.Field(name);
    }
    else if (lte) {
        for (const char* name : {"CellID", "TAC", "Frequency", "CellPhyID"})
            out.Field(name);
    }
    else {
        for (const char* name : {"UARFCN", "CellParameterID", "Sync_dl", "S_UARFCN1", "S_UARFCN2"})
            out.Field(name);
    }
    for (const char* name : {"CalCarrNum", "CalCarrIn", "Longitude", "Latitude", "Azimuth", "BeamWidth", "AtnHeight",
                             "AtnDowntilt", "Indoor"})
        out.Field(name);
    out.EndRow();
    for (const PlannedCell& cell : plan.cells) {
        if (cell.network != network)
            continue;
        out.Field(cell.siteName);
        out.Field(cell.cellName);
        out.Field(static_cast<long>(cell.ci));
        out.Field(static_cast<long>(cell.lac));
        out.Field(460L);
        out.Field(0L);
        if (gsm) {
            out.Field(static_cast<long>(cell.channel));
            out.Field(static_cast<long>(cell.code));
            out.Field("GSM900");
            out.Field(0L);
        }
        else if (lte) {
            // Equals the low eight bits of the cell's ci, which the plan builds as (46000 + site)
            // * 256 + sector + 1.
            out.Field(static_cast<long>(cell.sector + 1));
            out.Field(static_cast<long>(cell.lac));
            out.Field(static_cast<long>(cell.channel));
            out.Field(static_cast<long>(cell.code));
        }
        else {
            out.Field(static_cast<long>(cell.channel));
            out.Field(static_cast<long>(cell.code));
            // The plan gives a site's three sectors consecutive codes from one group of four, so
            // they share this value: codes 84, 85 and 86 all give 21.
            out.Field(static_cast<long>(cell.code / 4));
            // The site's other two carriers.
            out.Field(static_cast<long>(cell.channel == 10055 ? 10063 : 10055));
            // The lower of the two has gone out first: 10055 is followed by 10063 and 10071, 10063
            // by 10055 and 10071, and 10071 by 10055 and 10063. This holds only while the plan
            // uses these three carriers.
            out.Field(static_cast<long>(cell.channel == 10071 ? 10063 : 10071));
        }
        out.Field(1L);
        out.Field(1L);
        // Seven decimals of a degree resolve about a centimetre, so rounding does not move the
        // site.
        out.Field(plane.Longitude(cell.east), 7);
        out.Field(plane.Latitude(cell.north), 7);
        // The table gets the recorded azimuth, while the radio model uses the true one, so a
        // turned site disagrees with its drive log. Adding 360 keeps the result from going
        // negative: azimuth 20 with offset -40 is written as 340.
        out.Field(std::fmod(cell.azimuth + cell.recordedOffset + 360.0, 360.0), 0);
        out.Field(static_cast<long>(cell.beamWidth));
        out.Field(cell.height, 0);
        out.Field(cell.downtilt, 0);
        out.Field(IsIndoorCell(cell) ? 1L : 0L);
        out.EndRow();
    }
    // The importer opens this file by its path next, so the rows must be out before then.
    out.Close();
}

// Stores the plan's relations by the cells' CI and LAC, since the plan's own indexes mean nothing
// in the database, and returns how many there were.
int InsertRelations(SqliteConnection& db, const NetworkPlan& plan)
{
    // One transaction spans all rows; without it SQLite would commit every insert separately,
    // which is far slower.
    SqliteTransaction transaction(db, SqliteTransaction::Kind::Write);
    SqliteStatement td(db, std::string("INSERT INTO ") + CellSchema::kAdjTable +
                               " (CI, LAC, AdjCI, AdjLAC, RelationKind) VALUES (?, ?, ?, ?, ?)");
    SqliteStatement gsm(db, std::string("INSERT INTO ") + CellSchema::kGsmAdjTable +
                                " (CI, LAC, AdjCI, AdjLAC, RelationKind) VALUES (?, ?, ?, ?, ?)");
    for (const PlannedRelation& relation : plan.relations) {
        const PlannedCell& from = plan.cells[static_cast<size_t>(relation.from)];
        const PlannedCell& to = plan.cells[static_cast<size_t>(relation.to)];
        // The kind alone picks the table: anything other than kRelationGsm goes to the TD-SCDMA
        // one.
        SqliteStatement& insert = relation.kind == CellSchema::kRelationGsm ? gsm : td;
        // SQLite refuses new bindings on a statement that has been stepped and not reset.
        insert.Reset();
        insert.BindAll({std::int64_t{from.ci}, std::int64_t{from.lac}, std::int64_t{to.ci}, std::int64_t{to.lac},
                        std::int64_t{relation.kind}});
        insert.Step();
    }
    transaction.Commit();
    return static_cast<int>(plan.relations.size());
}
// The custom code groups: two code groups of four (eight CellParameterIDs) in each.
void InsertCodeGroups(SqliteConnection& db)
{
    constexpr int kCodes = 128;
    constexpr int kCodesPerGroup = 8;
    SqliteTransaction transaction(db, SqliteTransaction::Kind::Write);
    SqliteStatement insert(db, std::string("INSERT INTO ") + CellSchema::kCodeGroupTable +
                                   " (CellParameterID, GroupID) VALUES (?, ?)");
    for (int code = 0; code < kCodes; ++code) {
        insert.Reset();
        // Integer division fills 16 groups, 0 to 15: codes 80 to 87 all land in group 10.
        insert.BindAll({std::int64_t{code}, std::int64_t{code / kCodesPerGroup}});
        insert.Step();
    }
    transaction.Commit();
}

// The project file, with the custom code groups on.
void WriteProjectFile(const fs::path& root, std::vector<std::string>& problems)
{
    // The project is opened first so that saving changes just this setting; if opening fails,
    // nothing is saved and the error goes to the caller's list.
    CProject project;
    CString error;
    if (!project.Open(root.string().c_str(), &error)) {
        problems.push_back(error.str());
        return;
    }
    project.SetCustomCodeGroup(TRUE);
    if (!project.Save(&error))
        problems.push_back(error.str());
}
}  // namespace

namespace SampleProject {
SampleProjectResult Make(const std::string& folder, const SampleProjectOptions& options)
{
    const fs::path root(folder);
    fs::create_directories(root / "Data");
    fs::create_directories(root / "Map");
    fs::create_directories(root / "Logs");
    const LocalPlane plane;
    // This generator serves the plan alone, so the choice of logs and their length cannot change
    // the network that a seed produces.
    SampleRandom planRandom(options.seed);
    const NetworkPlan plan = NetworkPlan::Make(options.sites, options.siteSpacing, planRandom);

    SampleProjectResult result;
    const fs::path database = root / "Data" / "quorlog.mdb";
    // Rows from an earlier run would otherwise stay beside the new ones. Removing a file that does
    // not exist is no error. The database is SQLite in spite of its extension.
    fs::remove(database);
    const std::unique_ptr<SqliteConnection> db = ProjectDatabase::Open(database.string());
    struct CellFile {
        Network network;
        const char* file;
        const char* table;
        int protocol;
    };
    // TD-SCDMA and LTE cells go into the same table, and the import is told which is which by the
    // protocol number.
    for (const CellFile& f : {CellFile{Network::TdScdma, "cells_TD-SCDMA.csv", CellSchema::kCellTable, 1},
                              CellFile{Network::Gsm, "cells_GSM.csv", CellSchema::kGsmCellTable, 2},
                              CellFile{Network::Lte, "cells_LTE.csv", CellSchema::kCellTable, 7}}) {
        const std::string path = (root / "Data" / f.file).string();
        WriteCellTable(path, plan, f.network, plane);
        const CellImportReport report =
            CellTableImporter::ImportFile(*db, path, *CellSchema::FindCellTable(f.table), f.protocol);
        // Counts only the rows taken in; a refused row is reported as file, line and message
        // instead.
        result.cells += report.imported;
        for (const LogIssue& issue : report.refused)
            result.problems.push_back(issue.file + ":" + std::to_string(issue.line) + ": " + issue.message);
    }
    result.relations = InsertRelations(*db, plan);
    InsertCodeGroups(*db);
    WriteProjectFile(root, result.problems);
    fs::create_directories(root / "Background");
    result.maps = BackgroundMap::Write((root / "Background").string(), plan.radius, plane);
    SampleZones::Write((root / "Map").string(), plane, plan.radius);

    struct Drive {
        bool wanted;
        Network network;
        const char* name;
        std::uint64_t salt;
    };
    for (const Drive& d :
         {Drive{options.tdLog, Network::TdScdma, "TD-SCDMA_Drive", 11},
          Drive{options.gsmLog, Network::Gsm, "GSM_Drive", 22}, Drive{options.lteLog, Network::Lte, "LTE_Drive", 33}}) {
        if (!d.wanted)
            continue;
        DriveLogOptions logOptions;
        logOptions.streamName = d.name;
        logOptions.neighbours = options.neighbours;
        logOptions.scanEntries = options.scanEntries;
        // The salt gives each drive a seed of its own, so their routes and shadowing differ: seed
        // 1 yields 1000014, 1000025 and 1000036.
        logOptions.seed = options.seed * 1000003ull + d.salt;
        SampleRandom routeRandom(logOptions.seed);
        // The route takes its step from the same options as the log writer, so the spacing of the
        // points matches the distance the writer is told.
        const auto route = DriveRoute::Make(options.messages, logOptions.stepMetres, plan.radius, routeRandom);
        const std::string path = (root / "Logs" / (std::string(d.name) + ".csv")).string();
        DriveLogWriter::Write(path, plan, d.network, route, plane, logOptions);
        result.logs.push_back(path);
    }
    return result;
}
}  // namespace SampleProject
