// The query subject's readers by column name: whatever order the columns are asked for in, from
// record to record, each ask gives its own column's value.

#include "forgeworks/query/CQuerySubject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(QuerySubjectRead, EachAskGivesItsColumnWhateverTheOrderOfAsking)
{
    CQuerySubject subject;
    subject.SetRows({{"CI", true}, {"LAC", true}, {"CellName", false}, {"Longitude", true}},
                    {{std::int64_t{101}, std::int64_t{7}, std::string("东站_1"), 121.5},
                     {std::int64_t{102}, std::int64_t{8}, std::string("O'Hare"), SqlValue{}}});
    // Each record is read by the sequence in turn; the expected texts are by row.
    struct Case {
        std::vector<const char*> asks;
        std::vector<std::vector<std::string>> texts;
    };
    const Case cases[] = {
        {{"CI", "LAC", "CellName"}, {{"101", "7", "东站_1"}, {"102", "8", "O'Hare"}}},
        // After CI the next ask was LAC: now it is another column, or none.
        {{"CI", "Longitude", "CI", "Nothing", "LAC"},
         {{"101", "121.5", "101", "", "7"}, {"102", "-255", "102", "", "8"}}},
        // Names in another case find the column too.
        {{"ci", "lac", "CI", "LAC", "cellname"},
         {{"101", "7", "101", "7", "东站_1"}, {"102", "8", "102", "8", "O'Hare"}}},
        {{"LAC", "LAC", "CI", "CI"}, {{"7", "7", "101", "101"}, {"8", "8", "102", "102"}}},
    };
    for (const Case& c : cases) {
        subject.MoveFirst();
        for (std::size_t row = 0; row < c.texts.size(); ++row, subject.MoveNext()) {
            for (std::size_t i = 0; i < c.asks.size(); ++i) {
                SCOPED_TRACE(testing::Message() << "row " << row << ", ask " << i << ": " << c.asks[i]);
                CString text;
                EXPECT_EQ(subject.GetFieldText(c.asks[i], text), std::string(c.asks[i]) == "Nothing" ? 0 : 1);
                EXPECT_EQ(text.str(), c.texts[row][i]);
            }
        }
    }
}
