/*
 * Runs CDBMapper against real SQLite files: loading cells by condition, looking them up, editing
 * cells and their neighbour relations, and opening databases that are damaged. Most tests take the
 * fixture's mapper and its few hand-made cells, so the expected names and CIs depend on that data;
 * the damaged-page test builds its own file. Failures come back as 0 with a text in GetLastError,
 * and outputs are checked to be left alone. CFactory is shared by the whole process, so its test
 * clears the project path at its start and end.
 */
#include "MapperFixture.h"

#include "basekit/db/SqliteStatement.h"
#include "forgeworks/CFactory.h"
#include "forgeworks/query/CQuerySubject.h"
#include "support/UnusableDatabases.h"

#include <algorithm>
#include <fstream>

namespace {
using DBMapper = MapperFixture;

// Reads from MoveFirst until MoveNext(1) gives 0, so the names keep the subject's order and
// comparing them checks the order too. An empty subject has no record to read and returns early.
std::vector<CString> CellNames(CQuerySubject& subject)
{
    std::vector<CString> names;
    if (subject.IsEmpty())
        return names;
    subject.MoveFirst();
    for (;;) {
        names.push_back(subject.GetFieldString("CellName"));
        if (!subject.MoveNext(1))
            return names;
    }
}

// Gives the subject one made-up row. With an empty subject, a load that was refused and a load
// that cleared the rows would look the same.
void FillWithOneRow(CQuerySubject& subject)
{
    subject.SetRows({{"CellSynIndex", true}}, {{std::int64_t{1}}});
}

struct ConditionCase {
    int protocol;
    const char* condition;
    std::vector<CString> cells;
};

TEST_F(DBMapper, LoadsTheCellsAConditionNames)
{
    // The last condition holds one literal, x' OR '1'='1, because each doubled quote stands for a
    // quote inside it; no site has that name, so it loads nothing and is still a valid filter.
    const ConditionCase cases[] = {
        {1, "", {"OB_1", "OB_2", "B_1", "C_1"}},
        {7, "", {"L1_1"}},
        {1, "CI = 101", {"OB_1"}},
        {2, "CI = 501 AND LAC = 5001", {"G2_1"}},
        // "%f" prints six decimals of a position stored with more; a quote in the name stays literal.
        {1, "SiteName = 'O'Brien' AND Longitude = 121.470000 AND Latitude = 31.230000", {"OB_1", "OB_2"}},
        {1, "SiteName = 'Site \"B\"'", {"B_1"}},
        {1, " CI IN ( 102,301 ) ", {"OB_2", "C_1"}},
        {1, " CI IN (-255) ", {}},
        {1, "ci >= 200 and not (LAC = 4001)", {"B_1"}},
        {1, "CellName LIKE 'OB%'", {"OB_1", "OB_2"}},
        {1, "CellName LIKE '%!_1' ESCAPE '!'", {"OB_1", "B_1", "C_1"}},
        {1, "CellName LIKE '%!%%' ESCAPE '!'", {}},
        {1, "SiteName = 'x'' OR ''1''=''1'", {}},
    };
    for (const ConditionCase& c : cases) {
        SCOPED_TRACE(c.condition);
        CQuerySubject subject;
        // The answer is 1 even when no cell matches, as for CI IN (-255). An empty result is told
        // from a refusal by this return value and not by the record count.
        ASSERT_EQ(m_mapper->LoadCellsToSubject(0, &subject, c.protocol, c.condition), 1) << m_mapper->GetLastError();
        EXPECT_EQ(CellNames(subject), c.cells);
    }
}

// SQLite refuses a flat chain of more than 1,000 terms ("Expression tree is too large"); the
// compiled condition groups it. (Chains of 30,000 terms and more are compiled in
// ConditionFilterTest; SQLite plans very long OR chains slowly, so this one stays short.)
TEST_F(DBMapper, LoadsTheCellsOfALongChain)
{
    // The chain has 1 + 2000 + 1 = 2002 terms. The numbers from 100000 to 101999 match no cell, so
    // only the first and last terms find one, which shows that neither end is lost when the chain
    // is grouped.
    std::string chain = "CI = 101";
    for (int i = 0; i < 2000; ++i)
        chain += " OR CI = " + std::to_string(100000 + i);
    chain += " OR CI = 301";
    CQuerySubject subject;
    ASSERT_EQ(m_mapper->LoadCellsToSubject(0, &subject, 1, CString(chain.c_str())), 1) << m_mapper->GetLastError();
    EXPECT_EQ(CellNames(subject), (std::vector<CString>{"OB_1", "C_1"}));
}

TEST_F(DBMapper, RefusesConditionsThatAreNotFilters)
{
    // Here 'x' ends before OR, which leaves '1'='1' as a comparison without a column, refused like
    // 1 = 1. Password fails because it is no column of the table.
    const char* const hostile[] = {
        "CI = 1; DROP TABLE tbl_Cell",
        "SiteName = 'x' OR '1'='1'",
        "CI = 1 UNION SELECT * FROM tbl_AdjCell",
        "Password = 1",
        "CI = (SELECT 1)",
        "CI = 1 --",
        "CI = 1 /* x */",
        "1 = 1",
        "CI = sqlite_version()",
        "CI IN ()",
        "SiteName = 'unclosed",
    };
    for (const char* condition : hostile) {
        CQuerySubject subject;
        FillWithOneRow(subject);
        EXPECT_EQ(m_mapper->LoadCellsToSubject(0, &subject, 1, condition), 0) << condition;
        EXPECT_FALSE(m_mapper->GetLastError().empty());
        EXPECT_EQ(subject.GetRecordTotal(), 1) << "a refused load leaves the subject as it was";
    }
    // After all the refusals a plain load still finds the four cells, so none of the statements
    // hidden in the texts has run.
    CQuerySubject subject;
    ASSERT_EQ(m_mapper->LoadCellsToSubject(0, &subject, 1, ""), 1);
    EXPECT_EQ(subject.GetRecordTotal(), 4);
}

TEST_F(DBMapper, FindsCellsByIdentity)
{
    CellParamRecord cell;
    ASSERT_EQ(m_mapper->GetCellByCI(101, cell), 1);
    EXPECT_EQ(cell.SiteName, "O'Brien");
    EXPECT_EQ(cell.Channel, 10055);
    EXPECT_EQ(cell.Code, 12);
    // -255 is what an integer field without a value reads as.
    EXPECT_EQ(cell.Sync_dl, -255);
    // Read back exactly as stored. It lies 0.00000049 above the 121.470000 of the condition test,
    // which finds the cell only because = on a position allows a tolerance.
    EXPECT_EQ(cell.Longitude, 121.47000049);
    ASSERT_EQ(m_mapper->GetCellByCI(7001, cell), 1);  // LTE cells share the table
    EXPECT_EQ(cell.Channel, 38950);
    // A lookup that finds nothing must leave the caller's record as it was, here still the LTE
    // cell.
    const CellParamRecord before = cell;
    EXPECT_EQ(m_mapper->GetCellByCI(999, cell), 0);
    EXPECT_EQ(cell, before);
    // Two GSM cells have CI 501, in LAC 5000 and 5001, so the LAC decides which one is meant.
    ASSERT_EQ(m_mapper->GetGsmCellByCIAndLAC(501, 5001, cell), 1);
    EXPECT_EQ(cell.CellName, "G2_1");
    EXPECT_EQ(m_mapper->GetGsmCellByCIAndLAC(501, 5002, cell), 0);
    int code = 0, channel = 0;
    // Takes a CI alone, and here it finds a GSM cell. The outputs come as code, then channel.
    EXPECT_EQ(m_mapper->GetCellFreqCode(503, code, channel), 1);
    EXPECT_EQ(std::pair(code, channel), std::pair(7, 60));
    double x = 0, y = 0;
    EXPECT_EQ(m_mapper->GetCellPosition(301, x, y), 1);
    EXPECT_EQ(std::pair(x, y), std::pair(121.53, 31.25));
    std::vector<CellParamRecord> cells;
    // The answer is 1 for success, not the number of cells: three share channel 10055 and code 12.
    // The channel goes first here, while FindNearestCell takes the code first.
    EXPECT_EQ(m_mapper->GetCellsByFreqCode(10055, 12, cells), 1);
    EXPECT_EQ(cells.size(), 3u);
}

TEST_F(DBMapper, FindsTheNearestCellOfACodeAndChannelAndLeavesOutputsWhenNone)
{
    // Position, code and channel go in, LAC and CI come out in that order. Cells 101, 201 and 301
    // all have code 12 on channel 10055, so only the distance picks between them.
    int lac = -1, ci = -1;
    EXPECT_EQ(m_mapper->FindNearestCell(121.492, 31.231, 12, 10055, lac, ci), 1);
    EXPECT_EQ(std::pair(lac, ci), std::pair(4000, 201));
    EXPECT_EQ(m_mapper->FindNearestCell(121.55, 31.26, 12, 10055, lac, ci), 1);
    EXPECT_EQ(ci, 301);
    EXPECT_EQ(m_mapper->FindNearestGsmCell(121.519, 31.239, 7, 60, lac, ci), 1);
    EXPECT_EQ(std::pair(lac, ci), std::pair(5000, 503));
    // Values no cell has, to show that neither failing search writes to its outputs. The second
    // one asks the GSM cells for a code and channel that only TD cells use.
    lac = ci = -7;
    EXPECT_EQ(m_mapper->FindNearestCell(121.5, 31.2, 99, 10055, lac, ci), 0);
    EXPECT_EQ(m_mapper->FindNearestGsmCell(121.5, 31.2, 12, 10055, lac, ci), 0);
    EXPECT_EQ(std::pair(lac, ci), std::pair(-7, -7));
}

// One edit of the list of cell ci1, with ci2 as the neighbour. The expected answer is 1 if the
// edit changed something and 0 if it did not.
struct RelationStep {
    enum Action { Add, Delete } action;
    int ci1, ci2, lac1, lac2, protocol, kind;
    int expected;
};

TEST_F(DBMapper, EditsNeighbourRelations)
{
    // The steps depend on their order: the second add fails only because the first succeeded, and
    // the last delete because the one before it took the row away. At the end 101 lists 201 and
    // 501/5001, and 501/5000 lists 503.
    const RelationStep steps[] = {
        {RelationStep::Add, 101, 201, -255, -255, 1, 21, 1},
        {RelationStep::Add, 101, 201, -255, -255, 1, 21, 0},  // already there
        {RelationStep::Add, 101, 999, -255, -255, 1, 21, 0},  // no such cell
        {RelationStep::Add, 101, 7001, -255, -255, 1, 21, 0},  // an LTE cell of tbl_Cell has no relations
        {RelationStep::Add, 201, 101, -255, -255, 1, 21, 1},
        {RelationStep::Add, 101, 501, -255, 5001, 1, 31, 1},  // TD cell with a GSM neighbour
        {RelationStep::Add, 501, 503, 5000, 5000, 2, 51, 1},
        {RelationStep::Add, 501, 503, 5000, 5000, 2, 21, 0},  // GSM relations are one kind, whatever is passed
        {RelationStep::Delete, 201, 101, -255, -255, 1, 21, 1},
        {RelationStep::Delete, 201, 101, -255, -255, 1, 21, 0},
    };
    for (const RelationStep& s : steps) {
        const int result = s.action == RelationStep::Add
                               ? m_mapper->AddNeighbourRelation(s.ci1, s.ci2, s.lac1, s.lac2, s.protocol, s.kind)
                               : m_mapper->DeleteNeighbourRelation(s.ci1, s.ci2, s.lac1, s.lac2, s.protocol, s.kind);
        EXPECT_EQ(result, s.expected) << s.ci1 << "->" << s.ci2 << " kind " << s.kind;
    }
    EXPECT_EQ(m_mapper->HasNeighbourRelation(101, 201, -255, -255, 1, 21), 1);
    EXPECT_EQ(m_mapper->HasNeighbourRelation(201, 101, -255, -255, 1, 21), 0);
    EXPECT_EQ(m_mapper->HasNeighbourRelation(101, 501, -255, 5001, 1, 31), 1);
    // The neighbour's LAC is part of its identity: 101 lists the 501 of LAC 5001, not the one of
    // LAC 5000.
    EXPECT_EQ(m_mapper->HasNeighbourRelation(101, 501, -255, 5000, 1, 31), 0);
    // Kind 21 still finds the GSM relation, which was added as 51, and -255 as the neighbour's LAC
    // does not stop the match.
    EXPECT_EQ(m_mapper->HasNeighbourRelation(501, 503, 5000, -255, 2, 21), 1);
    // The answer depends on the direction: 2 when the first cell lists the second, 1 when only the
    // second lists the first, 0 when neither does.
    EXPECT_EQ(m_mapper->GetNeighbourState(101, 201), 2);
    EXPECT_EQ(m_mapper->GetNeighbourState(201, 101), 1);
    EXPECT_EQ(m_mapper->GetNeighbourState(101, 301), 0);
    // Between different sites 1 means the first cell lists the second and 2 the reverse. On one
    // site the answer is 4 without a relation, 5 when only the second lists the first, and 6 when
    // both do, as the two adds below show step by step.
    EXPECT_EQ(m_mapper->GetCellRelationType(101, 201), 1);
    EXPECT_EQ(m_mapper->GetCellRelationType(201, 101), 2);
    EXPECT_EQ(m_mapper->GetCellRelationType(101, 102), 4);  // one site, no relation
    ASSERT_EQ(m_mapper->AddNeighbourRelation(102, 101, -255, -255, 1, 21), 1);
    EXPECT_EQ(m_mapper->GetCellRelationType(101, 102), 5);
    ASSERT_EQ(m_mapper->AddNeighbourRelation(101, 102, -255, -255, 1, 21), 1);
    EXPECT_EQ(m_mapper->GetCellRelationType(101, 102), 6);
    // The neighbour with the asked code and channel; several would give the one nearest the serving cell.
    int lac = 0, ci = 0;
    EXPECT_EQ(m_mapper->FindNeighbourByFreqCode(101, -255, 12, 10055, lac, ci, 1), 1);
    EXPECT_EQ(ci, 201);
    EXPECT_EQ(m_mapper->FindNeighbourByFreqCode(101, -255, 12, 10071, lac, ci, 1), 0);
    EXPECT_EQ(m_mapper->FindNeighbourByFreqCode(501, 5000, 7, 60, lac, ci, 2), 1);
    EXPECT_EQ(std::pair(lac, ci), std::pair(5000, 503));
    // CheckTable is false for a known table without rows, so true means that both relation tables
    // hold some.
    EXPECT_TRUE(m_mapper->CheckTable("tbl_AdjCell"));
    EXPECT_TRUE(m_mapper->CheckTable("tbl_AdjCell_GSM"));
}

TEST_F(DBMapper, UpdatesCellsWithTheirTextsTakenLiterally)
{
    const CString hostileName = "x'); DROP TABLE tbl_Cell; --";
    CellParamRecord record;
    // The blanks around 45.5 do not stop it from being read as a number.
    const std::map<CString, CString> values = {
        {"CellName", hostileName}, {"Azimuth", " 45.5 "}, {"BeamWidth", "90"}, {"CellSynIndex", "77"}};
    ASSERT_EQ(m_mapper->UpdateCell(101, -255, values, record, 1), 1) << m_mapper->GetLastError();
    CellParamRecord cell;
    ASSERT_EQ(m_mapper->GetCellByCI(101, cell), 1);
    EXPECT_EQ(cell.CellName, hostileName);
    EXPECT_EQ(cell.Azimuth, 45.5);
    EXPECT_EQ(cell.BeamWidth, 90);
    EXPECT_TRUE(m_mapper->CheckTable("tbl_Cell"));

    // BeamWidth takes whole numbers only, and 1e999 is too large for a double. Each of these
    // changes must be refused without altering the cell.
    const std::map<CString, CString> refused[] = {
        {{"CellName\" = 'x', \"CI", "1"}},  // not a column
        {{"Azimuth", "abc"}},
        {{"BeamWidth", "65.5"}},
        {{"Azimuth", "1e999"}},
    };
    for (const auto& change : refused) {
        EXPECT_EQ(m_mapper->UpdateCell(101, -255, change, record, 1), 0) << change.begin()->first;
        ASSERT_EQ(m_mapper->GetCellByCI(101, cell), 1);
        EXPECT_EQ(cell.Azimuth, 45.5);
    }
    EXPECT_EQ(m_mapper->UpdateCell(999, -255, {{"Azimuth", "1"}}, record, 1), 0);
    // With protocol 2 the cell is chosen by CI and LAC together, and its BSIC is the field that
    // lookups return as Code.
    EXPECT_EQ(m_mapper->UpdateCell(501, 5001, {{"BSIC", "9"}}, record, 2), 1);
    ASSERT_EQ(m_mapper->GetGsmCellByCIAndLAC(501, 5000, cell), 1);
    EXPECT_EQ(cell.Code, 7);  // the other LAC's cell is untouched
}

// The cells shown and the cells looked up are read once and both see an edit made through the mapper.
TEST_F(DBMapper, ShownAndLookedUpCellsSeeAnEdit)
{
    // Finds the cell by its CellSynIndex, so the helper does not depend on row order. It uses
    // EXPECT because ASSERT returns without a value and cannot stand in a lambda that returns a
    // double.
    const auto azimuthOf101 = [&](CQuerySubject& subject) {
        EXPECT_EQ(subject.LocateCell(1), 1);  // CellSynIndex of the first cell imported
        double azimuth = 0;
        EXPECT_EQ(subject.GetFieldValue("Azimuth", azimuth), 1);
        return azimuth;
    };
    CQuerySubject shown;
    ASSERT_EQ(m_mapper->LoadCellsToSubject(0, &shown, 1, ""), 1);
    EXPECT_EQ(azimuthOf101(shown), 0.0);
    CellParamRecord cell;
    ASSERT_EQ(m_mapper->GetCellByCI(101, cell), 1);
    EXPECT_EQ(cell.Azimuth, 0.0);

    ASSERT_EQ(m_mapper->UpdateCell(101, -255, {{"Azimuth", "45.5"}}, cell, 1), 1) << m_mapper->GetLastError();
    // UpdateCell was given this same record, so the cell is looked up again and the value checked
    // comes from the mapper's own lookup.
    ASSERT_EQ(m_mapper->GetCellByCI(101, cell), 1);
    EXPECT_EQ(cell.Azimuth, 45.5);
    // The edit is looked for in a new load; shown was filled before it.
    CQuerySubject again;
    ASSERT_EQ(m_mapper->LoadCellsToSubject(0, &again, 1, ""), 1);
    EXPECT_EQ(azimuthOf101(again), 45.5);
    EXPECT_EQ(CellNames(again), (std::vector<CString>{"OB_1", "OB_2", "B_1", "C_1"}));
}

// Opening reads the first page of each table only: a damaged page further into the cell table
// shows when the cells are first needed, with the database's own words, and the file is left as
// it was.
TEST(DBMapperReading, CellsAreReadWhenFirstNeeded)
{
    // The process id in the name keeps test runs at the same time from sharing the file.
    const std::filesystem::path database =
        std::filesystem::temp_directory_path() / ("later_page_" + std::to_string(::getpid()) + ".mdb");
    // 400 names of 37 to 39 characters come to about 15 KB, so the table needs several pages and
    // has one beyond the first to damage.
    std::string cells = "CellName,CI,Longitude,Latitude\n";
    for (int ci = 1; ci <= 400; ++ci)
        cells +=
            "Cell name long enough to fill pages " + std::to_string(ci) + "," + std::to_string(ci) + ",121.5,31.2\n";
    std::int64_t leaf = 0, pageSize = 0;
    {
        // The block ends the mapper and its statements before the file is overwritten directly.
        CDBMapper mapper(database.string());
        CellTableImporter::ImportText(mapper.Database(), cells, "cells.csv",
                                      *CellSchema::FindCellTable(CellSchema::kCellTable), 1);
        // dbstat lists the pages of each table, and the highest leaf is a page of rows away from
        // the table's start. SQLite must be built with the dbstat table for this query to work.
        SqliteStatement pages(mapper.Database(),
                              "SELECT max(pageno) FROM dbstat WHERE name = 'tbl_Cell' AND pagetype = 'leaf'");
        ASSERT_TRUE(pages.Step());
        leaf = pages.ColumnInt(0);
        SqliteStatement size(mapper.Database(), "PRAGMA page_size");
        ASSERT_TRUE(size.Step());
        pageSize = size.ColumnInt(0);
    }
    {
        std::fstream file(database, std::ios::in | std::ios::out | std::ios::binary);
        // SQLite numbers pages from 1, so page 5 of 4096 bytes would start at byte 16384.
        file.seekp((leaf - 1) * pageSize);
        file << std::string(static_cast<size_t>(pageSize), '\xFF');
    }
    // Taken before the mapper opens the file, so the comparison at the end covers the opening as
    // well as the failed reads.
    const std::string before = UnusableDatabases::Snapshot(database);
    CDBMapper mapper(database.string());
    CellParamRecord cell;
    // CI 1 was imported first and the damage is in the highest page, yet the lookup fails: one
    // unreadable page makes the cells unavailable as a whole.
    EXPECT_EQ(mapper.GetCellByCI(1, cell), 0);
    EXPECT_EQ(mapper.GetLastError(), "项目数据库操作失败（database disk image is malformed）");
    CQuerySubject subject;
    // The second call reports the damage again, so the first failure has not left an empty cell
    // list that would pass for a good one.
    EXPECT_EQ(mapper.LoadCellsToSubject(0, &subject, 1, ""), 0);
    EXPECT_EQ(mapper.GetLastError(), "项目数据库操作失败（database disk image is malformed）");
    EXPECT_EQ(UnusableDatabases::Snapshot(database), before);
    std::filesystem::remove(database);
}

// The cell table's fields of a network: its own, and the others of the table it shares.
TEST_F(DBMapper, SplitsACellTablesFieldsByNetwork)
{
    // Both lists start with a marker, since an untouched list could not be told from a cleared one
    // if it began empty.
    std::vector<CString> others{"kept"};
    std::vector<CString> own{"kept"};
    for (const int protocol : {3, 99})
        EXPECT_EQ(m_mapper->GetFieldLists(3, protocol, others, own), 0) << protocol;
    EXPECT_EQ(m_mapper->GetFieldLists(1, 1, others, own), 0);
    EXPECT_EQ(others, std::vector<CString>{"kept"});

    const auto has = [](const std::vector<CString>& names, const char* name) {
        return std::find(names.begin(), names.end(), CString(name)) != names.end();
    };
    // A field can be own for both networks of the shared table: CellID is own for 7 and for 1. TAC
    // is own only for 7, and Protocol is among the others for both.
    ASSERT_EQ(m_mapper->GetFieldLists(3, 7, others, own), 1);
    for (const char* lte : {"CellID", "TAC", "CellPhyID", "PN", "CI", "Longitude"})
        EXPECT_TRUE(has(own, lte)) << lte;
    for (const char* td : {"UARFCN", "CellParameterID", "RNCID", "Protocol"})
        EXPECT_TRUE(has(others, td) && !has(own, td)) << td;
    ASSERT_EQ(m_mapper->GetFieldLists(3, 1, others, own), 1);
    EXPECT_TRUE(has(own, "UARFCN") && has(own, "CellID") && has(others, "TAC") && has(others, "Protocol"));
    // A table of one network has every field its own.
    ASSERT_EQ(m_mapper->GetFieldLists(3, 2, others, own), 1);
    // The call before left names in this list, so a successful call replaces what the lists held
    // and does not add to it.
    EXPECT_TRUE(others.empty());
    EXPECT_EQ(own.front(), CString("CellSynIndex"));
    EXPECT_TRUE(has(own, "BCCH"));
}

TEST_F(DBMapper, ChecksOnlyTablesOfTheSchema)
{
    EXPECT_TRUE(m_mapper->CheckTable("tbl_Cell"));
    EXPECT_FALSE(m_mapper->CheckTable("tbl_Cell_WCDMA"));  // known but empty
    // The name must match exactly: sqlite_master exists in the database but is not in the schema,
    // and TBL_CELL differs in case and has a blank at its end.
    for (const char* name : {"sqlite_master", "tbl_Cell; DROP TABLE tbl_Cell", "TBL_CELL ", "", "tbl_Cell)"})
        EXPECT_FALSE(m_mapper->CheckTable(name)) << name;
    EXPECT_TRUE(m_mapper->CheckTable("tbl_Cell"));
}

// There is no stand-in mapper: without a project, or with a database that cannot be used,
// there is none, and the factory says why.
TEST_F(DBMapper, FactorySharesOneMapperPerProjectAndNoneForADatabaseItCannotUse)
{
    CFactory* factory = CFactory::Instance();
    EXPECT_EQ(factory, CFactory::Instance());
    EXPECT_EQ(CFactory::DatabasePathOf("/p/proj/"), "/p/proj/Data/quorlog.mdb");
    // Having no project gives no mapper but also no open error; the error is kept for databases
    // that were tried.
    factory->SetProjectPath("");
    EXPECT_EQ(factory->CreateDBMapper(), nullptr);
    EXPECT_FALSE(factory->GetOpenError());

    const std::filesystem::path project = m_folder / "project";
    const std::filesystem::path database = CFactory::DatabasePathOf(project.c_str());
    std::filesystem::create_directories(database.parent_path());
    std::filesystem::copy_file(m_folder / "quorlog.mdb", database);
    factory->SetProjectPath(project.c_str());
    // The factory keeps the mapper and hands out the same pointer on each call, so the caller must
    // not delete it.
    IDBMapper* mapper = factory->CreateDBMapper();
    ASSERT_TRUE(mapper);
    EXPECT_EQ(factory->CreateDBMapper(), mapper);
    CellParamRecord cell;
    EXPECT_EQ(mapper->GetCellByCI(101, cell), 1);

    // The header and schema read well; the cell table's page does not, when the mapper reads it.
    factory->SetProjectPath("");
    // The path was cleared before the file is swapped, so that setting the same project again
    // opens the new file. The pointer in mapper is not used after this point.
    std::filesystem::remove(database);
    UnusableDatabases::DamagedCellPage(database);
    const std::string before = UnusableDatabases::Snapshot(database);
    factory->SetProjectPath(project.c_str());
    EXPECT_EQ(factory->CreateDBMapper(), nullptr);
    ASSERT_TRUE(factory->GetOpenError());
    EXPECT_EQ(factory->GetOpenError()->GetKind(), ProjectDatabaseError::Kind::Damaged);
    EXPECT_EQ(factory->GetOpenError()->Path(), database.string());
    // Reason() holds SQLite's words alone, without the sentence that GetLastError puts around
    // them.
    EXPECT_EQ(factory->GetOpenError()->Reason(), "database disk image is malformed");
    EXPECT_EQ(UnusableDatabases::Snapshot(database), before);

    // Mended, it opens when the project is set again.
    std::filesystem::remove(database);
    std::filesystem::copy_file(m_folder / "quorlog.mdb", database);
    // The file is good again, but the failed opening is remembered and CreateDBMapper does not
    // retry by itself. Only the SetProjectPath below, though it names the same project, makes the
    // factory try once more.
    EXPECT_EQ(factory->CreateDBMapper(), nullptr);
    factory->SetProjectPath(project.c_str());
    ASSERT_TRUE(factory->CreateDBMapper());
    EXPECT_FALSE(factory->GetOpenError());
    factory->SetProjectPath("");
}

TEST(Factory, MakesQuerySubjects)
{
    CFactory* factory = CFactory::Instance();
    // Unlike the mapper, a subject belongs to the caller, so it is held in a unique_ptr. Kind 2
    // gives an empty query subject, and kind 1 gives none.
    std::unique_ptr<ISubject> subject(factory->CreateSubject(2));
    ASSERT_TRUE(subject);
    EXPECT_EQ(subject->IsEmpty(), 1);
    EXPECT_EQ(factory->CreateSubject(1), nullptr);
}
}  // namespace
