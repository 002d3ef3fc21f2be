// The code plan checks and the TD-to-GSM neighbours over the hand-made cells of the fixture: the
// reuse groups of each kind, the record forms, the isolation prefilter and the custom groups.
#include "MapperFixture.h"

#include "basekit/config/CSystemConfig.h"
#include "basekit/db/SqliteStatement.h"
#include "forgeworks/query/CQuerySubject.h"

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

class CodePlanChecks : public MapperFixture {
protected:
    void Execute(const std::string& sql)
    {
        SqliteStatement statement(m_mapper->Database(), sql);
        statement.Step();
        m_mapper->Reload();
    }
    void Relate(int ci, int adjCi, const char* adjLac, int kind)
    {
        Execute("INSERT INTO " + std::string(kind == 51 ? CellSchema::kGsmAdjTable : CellSchema::kAdjTable) +
                " (CI, LAC, AdjCI, AdjLAC, RelationKind) VALUES (" + std::to_string(ci) + ", NULL, " +
                std::to_string(adjCi) + ", " + adjLac + ", " + std::to_string(kind) + ")");
    }

    // The records' values of some fields, joined by "/" per record.
    static Texts Rows(CQuerySubject& subject, std::vector<const char*> fields)
    {
        Texts rows;
        if (subject.IsEmpty())
            return rows;
        subject.MoveFirst();
        do {
            std::string row;
            for (const char* field : fields) {
                CString text;
                subject.GetFieldText(field, text);
                row += (row.empty() ? "" : "/") + text.str();
            }
            rows.push_back(row);
        } while (subject.MoveNext(1));
        return rows;
    }
};

// Cells of the fixture on UARFCN 10055 and CellParameterID 12: 101, 201 (1.9 km east of 101) and
// 301 (6.1 km from 101, 4.2 km from 201); 102 uses 10063 and 13. Cell 401 has no position.
TEST_F(CodePlanChecks, EachKindGroupsItsReuseAndGivesTheFormTheLayersRead)
{
    Import("SiteName,CellName,CI,LAC,UARFCN,CellParameterID,Sync_dl,Longitude,Latitude,Azimuth,BeamWidth\n"
           "X,X_1,401,4000,10055,12,3,,,0,65\n",
           CellSchema::kCellTable, 1);
    Execute("UPDATE tbl_Cell SET Sync_dl = 3 WHERE CI IN (101, 102)");
    struct Case {
        int kind;
        int channel;
        int code;
        Texts rows;  // CI1/CI2 of the pairs
    };
    const Case cases[] = {
        // Within the larger distance (5 km): the unplaced cell and the 6.1 km pair are left out.
        {46, -255, -255, {"101/201", "201/301"}},
        {46, 10063, -255, {}},
        {46, -255, 12, {"101/201", "201/301"}},
        // Sync_dl 3 on 101, 102 (another channel) and 401 (unplaced): no pair within 3 km.
        {48, -255, -255, {}},
        {52, -255, -255, {"101/201", "201/301"}},
    };
    CQuerySubject grouped;
    ASSERT_EQ(m_mapper->LoadCodeQuery(&grouped, 46, -255, -255), 1);
    // Without TD-SCDMA relations the grouped form: every cell of a group of two or more.
    EXPECT_EQ(Rows(grouped, {"GROUPINDEX", "CI1"}), (Texts{"1/101", "1/201", "1/301", "1/401"}));
    Relate(101, 102, "NULL", 21);
    for (const Case& c : cases) {
        CQuerySubject subject;
        ASSERT_EQ(m_mapper->LoadCodeQuery(&subject, c.kind, c.channel, c.code), 1) << c.kind;
        EXPECT_EQ(Rows(subject, {"CI1", "CI2"}), c.rows) << c.kind << " " << c.channel << " " << c.code;
    }
    CQuerySubject pairs;
    ASSERT_EQ(m_mapper->LoadCodeQuery(&pairs, 52, -255, -255), 1);
    EXPECT_EQ(Rows(pairs, {"SYN1", "SYN2"}).size(), 2U);
    pairs.MoveFirst();
    double km = 0;
    pairs.GetFieldValue("Distance", km);
    EXPECT_NEAR(km, 1.9, 0.05);
    // A verify kind is no query, and a query kind no verification.
    CQuerySubject refused;
    EXPECT_EQ(m_mapper->LoadCodeQuery(&refused, 47, -255, -255), 0);
    EXPECT_EQ(m_mapper->LoadCodeVerify(&refused, 46, 10055, 12, 101), 0);
}

TEST_F(CodePlanChecks, AVerificationPairsTheChosenCellWithEveryOtherOfItsReuse)
{
    Relate(101, 102, "NULL", 21);
    CQuerySubject subject;
    ASSERT_EQ(m_mapper->LoadCodeVerify(&subject, 47, 10055, 12, 201), 1);
    EXPECT_EQ(Rows(subject, {"CI1", "CI2"}), (Texts{"201/101", "201/301"}));
    ASSERT_EQ(m_mapper->LoadCodeVerify(&subject, 53, -255, 13, 102), 1);
    EXPECT_EQ(Rows(subject, {"CI2"}), Texts{});
    // A channel or code given as "any" names no reuse.
    ASSERT_EQ(m_mapper->LoadCodeVerify(&subject, 47, -255, 12, 201), 1);
    EXPECT_EQ(Rows(subject, {"CI2"}), Texts{});
    EXPECT_EQ(m_mapper->LoadCodeVerify(&subject, 47, 10055, 12, 9999), 0);
}

TEST_F(CodePlanChecks, TheGroupTableJoinsCodesAndIgnoresRowsOutsideThePlan)
{
    Relate(101, 102, "NULL", 21);
    for (const char* row : {"(12, 4)", "(13, 4)", "(12, 9)", "(200, 4)", "(14, -1)"})
        Execute(std::string("INSERT INTO tbl_CPIGroup (CellParameterID, GroupID) VALUES ") + row);
    int group = -255;
    const struct {
        int code;
        int answer;
        int group;
    } codes[] = {{12, 1, 4}, {13, 1, 4}, {14, 1, -15}, {128, 0, -255}};
    for (const auto& c : codes) {
        group = -255;
        EXPECT_EQ(m_mapper->GetCustomCPIGroup(c.code, group), c.answer) << c.code;
        EXPECT_EQ(group, c.group) << c.code;
    }
    // 101, 102 and 201 share group 4 within 3 km; the channel is the layer's test.
    CQuerySubject subject;
    ASSERT_EQ(m_mapper->LoadCodeQuery(&subject, 50, -255, -255), 1);
    EXPECT_EQ(Rows(subject, {"CI1", "CI2"}), (Texts{"101/102", "101/201", "102/201"}));
    ASSERT_EQ(m_mapper->LoadCodeVerify(&subject, 51, -255, 4, 102), 1);
    EXPECT_EQ(Rows(subject, {"CI2"}), (Texts{"101", "201", "301"}));
}

TEST_F(CodePlanChecks, TdGsmNeighboursComeByTdCellAndBcchEachOnce)
{
    // 101 lists 503 (BCCH 60), 501/5001 (62), 501/5000 (60, before 503 in the table) and 503 again;
    // 201 lists 501/5000.
    Relate(101, 503, "5000", 31);
    Relate(101, 501, "5001", 31);
    Relate(101, 501, "5000", 31);
    Relate(101, 503, "5000", 31);
    Relate(201, 501, "5000", 31);
    CQuerySubject verify;
    ASSERT_EQ(m_mapper->LoadTDGSMNeighbourVerify(&verify, "CI = 101"), 1);
    EXPECT_EQ(Rows(verify, {"CI", "LAC", "BCCH"}), (Texts{"501/5000/60", "503/5000/60", "501/5001/62"}));
    CQuerySubject query;
    ASSERT_EQ(m_mapper->LoadTDGSMNeighbourQuery(&query), 1);
    EXPECT_EQ(Rows(query, {"ServCellCI", "CI", "BCCH"}),
              (Texts{"101/501/60", "101/503/60", "101/501/62", "201/501/60"}));
    EXPECT_EQ(m_mapper->LoadTDGSMNeighbourVerify(&verify, "CI = ; DROP"), 0);
}

}  // namespace
