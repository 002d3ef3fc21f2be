// Splitting CSV lines: quoted fields with commas and doubled quotes, empty fields, and
// lines whose quote is never closed.

#include "basekit/csv/CsvLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CsvLine, SplitsFieldsAndUnquotesThem)
{
    struct Case {
        const char* line;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"", {""}},
        {",,", {"", "", ""}},
        {"\"a,b\",c", {"a,b", "c"}},
        {"\"Site \"\"B\"\"\",\"\",x", {"Site \"B\"", "", "x"}},
        {"\"ab\"cd,e", {"abcd", "e"}},  // text after the closing quote stays in the field
        {"1,\"\",\"x\"", {"1", "", "x"}},
        {" a , \"b\" ", {" a ", " \"b\" "}},  // a quote opens a field only as its first character
    };
    CsvLine csv;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_TRUE(csv.Split(c.line));
        EXPECT_EQ(std::vector<std::string>(csv.Fields().begin(), csv.Fields().end()), c.fields);
    }
}

TEST(CsvLine, RefusesAQuoteLeftOpen)
{
    CsvLine csv;
    for (const char* line : {"\"a", "a,\"b,c", "\"a\"\"", "x,\"\"\"\"\""})
        EXPECT_FALSE(csv.Split(line)) << line;
}

}  // namespace
