// The network checks of neighbour relations over a hand-made relation table: the neighbours of a
// cell, the lonely cells and the one-way relations of a network, and the records they fill.
#include "MapperFixture.h"

#include "basekit/db/SqliteStatement.h"
#include "forgeworks/query/CQuerySubject.h"

#include <string>
#include <vector>

namespace {

struct Relation {
    int ci;
    const char* lac;  // "NULL" or a number
    int adjCi;
    const char* adjLac;
};

class NeighbourChecks : public MapperFixture {
protected:
    void Insert(const char* table, int kind, const std::vector<Relation>& relations)
    {
        for (const Relation& r : relations) {
            SqliteStatement insert(m_mapper->Database(), std::string("INSERT INTO ") + table +
                                                             " (CI, LAC, AdjCI, AdjLAC, RelationKind) VALUES (" +
                                                             std::to_string(r.ci) + ", " + r.lac + ", " +
                                                             std::to_string(r.adjCi) + ", " + r.adjLac + ", " +
                                                             std::to_string(kind) + ")");
            insert.Step();
        }
        m_mapper->Reload();
    }

    // The relation table of the tests. TD-SCDMA (cells 101, 102, 201, 301, the LTE cell 7001):
    // 101 and 102 list each other, 101 lists 201 (twice), 201 lists itself and a vanished 9999,
    // a vanished 8888 lists 301, 102 lists the LTE cell. GSM: 501/5000 and 503 list each other
    // (503 names 501 without LAC, which is the first 501), 501/5001 lists 503.
    void InsertTable()
    {
        Insert(CellSchema::kAdjTable, 21,
               {{101, "NULL", 102, "NULL"},
                {102, "NULL", 101, "NULL"},
                {101, "NULL", 201, "NULL"},
                {101, "4000", 201, "NULL"},
                {201, "NULL", 201, "NULL"},
                {201, "NULL", 9999, "NULL"},
                {8888, "NULL", 301, "NULL"},
                {102, "NULL", 7001, "NULL"}});
        Insert(CellSchema::kGsmAdjTable, 51,
               {{501, "5000", 503, "5000"}, {503, "5000", 501, "NULL"}, {501, "5001", 503, "5000"}});
    }

    // A column of every record, as text.
    static std::vector<std::string> Column(CQuerySubject& subject, const char* field)
    {
        std::vector<std::string> values;
        if (subject.IsEmpty())
            return values;
        subject.MoveFirst();
        do {
            CString text;
            subject.GetFieldText(field, text);
            values.push_back(text.str());
        } while (subject.MoveNext(1));
        return values;
    }
    using Texts = std::vector<std::string>;
};

TEST_F(NeighbourChecks, ALonelyCellListsNoneAndIsListedByNoneOfItsNetwork)
{
    InsertTable();
    CQuerySubject td, gsm;
    ASSERT_EQ(m_mapper->LoadLonelyCells(0, &td, 1), 1) << m_mapper->GetLastError();
    // 201 lists only itself and a vanished cell, but 101 lists it; 301 is listed by a vanished cell.
    EXPECT_EQ(Column(td, "CellName"), Texts{"C_1"});
    ASSERT_EQ(m_mapper->LoadLonelyCells(0, &gsm, 2), 1);
    EXPECT_EQ(Column(gsm, "CellName"), Texts{});
    // The records are the cell table's rows.
    td.MoveFirst();
    double longitude = 0;
    EXPECT_TRUE(td.GetFieldValue("Longitude", longitude));
    EXPECT_DOUBLE_EQ(longitude, 121.53);
}

TEST_F(NeighbourChecks, AOneWayRelationIsAListingNotListedBack)
{
    InsertTable();
    CQuerySubject td, gsm;
    ASSERT_EQ(m_mapper->LoadUnilateralNeighbours(0, &td, 1), 1) << m_mapper->GetLastError();
    // Once, though listed twice; neither the self-relation nor the vanished or LTE ends count.
    EXPECT_EQ(Column(td, "ServCellCI"), Texts{"101"});
    EXPECT_EQ(Column(td, "NborCellCI"), Texts{"201"});
    EXPECT_EQ(Column(td, "NborCell.CellName"), Texts{"B_1"});
    EXPECT_EQ(Column(td, "NborCell.Longitude"), Texts{"121.49"});
    ASSERT_EQ(m_mapper->LoadUnilateralNeighbours(0, &gsm, 2), 1);
    // 503 lists the first 501 (LAC 5000) back, not the one of LAC 5001.
    EXPECT_EQ(Column(gsm, "ServCellCI"), Texts{"501"});
    EXPECT_EQ(Column(gsm, "ServCellLAC"), Texts{"5001"});
    EXPECT_EQ(Column(gsm, "NborCellCI"), Texts{"503"});
    EXPECT_EQ(Column(gsm, "NborCellLAC"), Texts{"5000"});
    EXPECT_EQ(Column(gsm, "NborCell.BCCH"), Texts{"60"});
    // A plain name is not there: the layer asks again under "NborCell.".
    gsm.MoveFirst();
    double bcch = 0;
    EXPECT_FALSE(gsm.GetFieldValue("BCCH", bcch));
}

TEST_F(NeighbourChecks, TheNeighbourQueryGivesTheCountedNeighboursOfTheCellsTheFilterNames)
{
    InsertTable();
    const struct {
        int protocol;
        const char* filter;
        Texts cells;
    } cases[] = {
        {1, "CI = 101", {"OB_2", "B_1"}},
        {1, "CI = 201", {}},  // itself and a vanished cell only
        {1, "CI = 301", {}},
        {1, "CI = 4242", {}},
        {2, "CI = 501 AND LAC = 5000", {"G3_1"}},
        {2, "CI = 503 AND LAC = 5000", {"G1_1"}},
        {2, "CI = 501 AND LAC = 5001", {"G3_1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        CQuerySubject subject;
        // The relation kind follows the protocol: a GSM query passing 21 still reads kind 51.
        ASSERT_EQ(m_mapper->LoadNeighbourCells(0, &subject, c.protocol, 21, c.filter), 1) << m_mapper->GetLastError();
        EXPECT_EQ(Column(subject, "CellName"), c.cells);
    }
}

TEST_F(NeighbourChecks, TheChecksFollowTheRelationEditsAtOnce)
{
    InsertTable();
    ASSERT_EQ(m_mapper->DeleteNeighbourRelation(102, 101, -255, -255, 1, 21), 1);
    ASSERT_EQ(m_mapper->AddNeighbourRelation(301, 201, -255, -255, 1, 21), 1);
    CQuerySubject oneWay, lonely;
    ASSERT_EQ(m_mapper->LoadUnilateralNeighbours(0, &oneWay, 1), 1);
    EXPECT_EQ(Column(oneWay, "ServCellCI"), (Texts{"101", "101", "301"}));
    EXPECT_EQ(Column(oneWay, "NborCellCI"), (Texts{"102", "201", "201"}));
    ASSERT_EQ(m_mapper->LoadLonelyCells(0, &lonely, 1), 1);
    EXPECT_TRUE(lonely.IsEmpty());
    // What the catalog keeps is what the tables hold.
    m_mapper->Reload();
    ASSERT_EQ(m_mapper->LoadUnilateralNeighbours(0, &oneWay, 1), 1);
    EXPECT_EQ(Column(oneWay, "NborCellCI"), (Texts{"102", "201", "201"}));
}

TEST_F(NeighbourChecks, RefusesLteBadFiltersAndAnswersEmptyWithoutRelations)
{
    CQuerySubject subject;
    for (const int protocol : {4, 0, 7}) {
        EXPECT_EQ(m_mapper->LoadLonelyCells(0, &subject, protocol), 0);
        EXPECT_EQ(m_mapper->LoadUnilateralNeighbours(0, &subject, protocol), 0);
        EXPECT_EQ(m_mapper->LoadNeighbourCells(0, &subject, protocol, 21, "CI = 7001"), 0);
    }
    EXPECT_EQ(m_mapper->GetLastError(), "项目数据库没有 LTE 小区的邻区关系");
    EXPECT_EQ(m_mapper->LoadNeighbourCells(0, &subject, 1, 21, "CI = 101; DELETE FROM tbl_Cell"), 0);
    // Without a single relation every cell of the network is lonely and no relation is one way.
    ASSERT_EQ(m_mapper->LoadLonelyCells(0, &subject, 1), 1);
    EXPECT_EQ(Column(subject, "CellName"), (Texts{"OB_1", "OB_2", "B_1", "C_1"}));
    ASSERT_EQ(m_mapper->LoadUnilateralNeighbours(0, &subject, 2), 1);
    EXPECT_TRUE(subject.IsEmpty());
    ASSERT_EQ(m_mapper->LoadNeighbourCells(0, &subject, 1, 21, "CI = 101"), 1);
    EXPECT_TRUE(subject.IsEmpty());
}

}  // namespace
