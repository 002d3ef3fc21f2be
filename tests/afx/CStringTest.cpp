/*
 * Pins down how CString treats UTF-8 text: lengths and positions count bytes, while character sets
 * and trimming work on whole characters. Out-of-range positions are clamped or ignored rather than
 * being errors, and case folding touches ASCII letters only. The formatting tests use a fixture of
 * their own because they change the process-wide locale. The remaining tests share no state, so
 * they can run in any order.
 */
#include "afx/core/CString.h"

#include <QString>

#include <gtest/gtest.h>

#include <clocale>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

TEST(CStringTest, PositionsCountBytesAndAsciiDelimitersCutChineseTextCleanly)
{
    const CString text("经度:113.25,纬度:22.5");  // 经度 and 纬度 are 6 bytes each
    // The offsets used below follow from this sum: the first colon is at 6, the comma at 13, 纬度 at
    // 14 and the second colon at 20, 25 bytes in all.
    EXPECT_EQ(text.GetLength(), 6 + 1 + 6 + 1 + 6 + 1 + 4);
    EXPECT_EQ(text.Find(':'), 6);
    EXPECT_EQ(text.Find(':', 7), 20);
    EXPECT_EQ(text.ReverseFind(':'), 20);
    EXPECT_EQ(text.Find("纬度"), 14);
    // 15 is one byte past the start of the only match, so nothing is left to find.
    EXPECT_EQ(text.Find("纬度", 15), -1);
    EXPECT_EQ(text.Left(text.Find(':')), "经度");
    EXPECT_EQ(text.Mid(7, text.Find(',') - 7), "113.25");
    EXPECT_EQ(text.Mid(text.Find(',') + 1), "纬度:22.5");
    EXPECT_EQ(text.Right(4), "22.5");
}

TEST(CStringTest, OutOfRangeArgumentsAreClamped)
{
    const CString text("ab中");
    struct Case {
        CString actual;
        const char* expected;
    };
    // The text is 5 bytes long, two letters and one three-byte character. A negative start counts
    // as 0, a negative count as 0, and a count past the end stops at the end.
    const std::vector<Case> cases = {
        {text.Mid(-3, 2), "ab"}, {text.Mid(2, 100), "中"}, {text.Mid(100), ""},  {text.Mid(1, -1), ""},
        {text.Left(-1), ""},     {text.Left(100), "ab中"}, {text.Right(-2), ""}, {text.Right(100), "ab中"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
    // Unlike Mid, Find does not clamp a negative start to 0, or it would find the letter there.
    EXPECT_EQ(text.Find('a', -1), -1);
    EXPECT_EQ(text.Find("b", 100), -1);
    EXPECT_EQ(text.GetAt(100), '\0');

    CString edited = text;
    // Insert and Delete return the new length: 5 bytes become 6, then 7 with the '<' in front.
    // Delete then finds only the '!' at index 6 to remove, however large the count.
    EXPECT_EQ(edited.Insert(100, "!"), 6);
    EXPECT_EQ(edited.Insert(-5, '<'), 7);
    EXPECT_EQ(edited.Delete(6, 100), 6);
    EXPECT_EQ(edited, "<ab中");
    edited.SetAt(100, 'x');
    EXPECT_EQ(edited, "<ab中");
}

TEST(CStringTest, CharacterSetsMatchWholeCharactersNotBytes)
{
    // 丸 (E4 B8 B8) is made only of bytes that also occur in 中 (E4 B8 AD).
    const CString text("丸中，甲");
    // A search byte by byte would answer 0, since both characters begin with E4.
    EXPECT_EQ(text.FindOneOf("中"), 3);
    EXPECT_EQ(text.SpanExcluding("，"), "丸中");
    EXPECT_EQ(text.SpanIncluding("中丸"), "丸中");
    EXPECT_EQ(CString("丸").SpanIncluding("中"), "");
    EXPECT_EQ(CString("！创建点失败！！").Trim("！"), "创建点失败");
    // AD is the last byte of 中; trimming it as a plain byte would leave a broken character, so
    // nothing is removed.
    EXPECT_EQ(CString("中中").TrimRight(static_cast<char>(0xAD)), "中中");
}

TEST(CStringTest, EditingChineseText)
{
    CString text("  经度: 1, 经度: 2\t\r\n");
    // Trim changes the text itself as well as returning it; the replacements below go on from the
    // trimmed text.
    EXPECT_EQ(text.Trim(), "经度: 1, 经度: 2");
    EXPECT_EQ(text.Replace("经度", "Lon"), 2);
    EXPECT_EQ(text, "Lon: 1, Lon: 2");
    EXPECT_EQ(text.Replace("Lon", "经度"), 2);
    EXPECT_EQ(text.Remove(' '), 3);
    EXPECT_EQ(text.Replace(',', ';'), 1);
    EXPECT_EQ(text, "经度:1;经度:2");
    // An empty search text matches nothing, so the text stays as it is and the count is 0.
    EXPECT_EQ(text.Replace("", "x"), 0);
    EXPECT_EQ(CString("xx-x").TrimLeft('x'), "-x");
    EXPECT_EQ(CString("--a--").Trim('-'), "a");
    EXPECT_EQ(CString("ab中文XyZ").MakeUpper(), "AB中文XYZ");
    EXPECT_EQ(CString("AB中文XyZ").MakeLower(), "ab中文xyz");
    EXPECT_EQ(CString("   ").Trim(), "");
}

TEST(CStringTest, CompareNoCaseFoldsAsciiOnlyAndOrdersBytes)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const std::vector<Case> cases = {
        {"Cell_ID", "cell_id", 0}, {"abc", "abd", -1}, {"abd", "ABC", 1},
        {"a", "ab", -1},           {"_", "A", -1},  // folds to lower case, so '_' (0x5F) sorts before 'a'
        {"中文A", "中文a", 0},     {"中", "z", 1},     {"", "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.a).CompareNoCase(c.b), c.expected) << c.a << " vs " << c.b;
    // Bytes compare as unsigned: E4 is greater than 'z' (7A), though as a signed char it would be
    // negative.
    EXPECT_EQ(CString("中").Compare("z"), 1);
    EXPECT_LT(CString("a"), "b");
    EXPECT_GT("b", CString("a"));
    EXPECT_NE(CString("a"), CString("A"));
}

class CStringFormatTest : public ::testing::Test {
protected:
    // Puts the locale back even when a test skips or stops at a failed assertion, so that later
    // tests do not print decimal commas.
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(CStringFormatTest, FormatUsesDecimalPointUnderACommaLocale)
{
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 locale not installed";
    char probe[16];
    // Proves that the C library really writes a comma now; otherwise the test would pass without
    // testing anything.
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5") << "locale did not switch the decimal separator";

    CString text;
    text.Format("经度:%.6f 纬度:%g", 113.25, 22.5);
    EXPECT_EQ(text, "经度:113.250000 纬度:22.5");
    text.AppendFormat(" %d%%", 42);
    EXPECT_EQ(text, "经度:113.250000 纬度:22.5 42%");
}

TEST_F(CStringFormatTest, FormatGrowsAndMayReadItsOwnText)
{
    const std::string longText(1000, 'x');
    CString text;
    text.Format("%s|%d", longText.c_str(), 7);
    EXPECT_EQ(text, CString(longText + "|7"));
    text = "创建点失败";
    // The argument points into the text being replaced, so the result must be complete before the
    // old contents are overwritten.
    text.Format("%s！", text.GetString());
    EXPECT_EQ(text, "创建点失败！");
    text.AppendFormat("%s", text.GetString());
    EXPECT_EQ(text, "创建点失败！创建点失败！");
}

TEST(CStringTest, TokenizeSkipsEmptyTokensAndEndsWithMinusOne)
{
    struct Case {
        const char* text;
        const char* delims;
        std::vector<std::string> tokens;
    };
    const std::vector<Case> cases = {
        {",a,,b;c;", ",;", {"a", "b", "c"}},
        {"甲，乙，，丙", "，", {"甲", "乙", "丙"}},
        {"one", "", {"one"}},
        {",,,", ",", {}},
        {"", ",", {}},
    };
    for (const Case& c : cases) {
        const CString text(c.text);
        std::vector<std::string> tokens;
        int start = 0;
        // start is both input and output: each call moves it past the token it returns, and -1
        // means there was no further token, so that last return value is not collected.
        for (CString token = text.Tokenize(c.delims, start); start != -1; token = text.Tokenize(c.delims, start))
            tokens.push_back(token.str());
        EXPECT_EQ(tokens, c.tokens) << c.text;
    }
}

TEST(CStringTest, BufferAccessKeepsContentAndTakesNewLength)
{
    CString text("abc");
    char* buffer = text.GetBuffer(10);
    EXPECT_STREQ(buffer, "abc");
    // The buffer has room for 10 bytes and a terminator, hence 11; the new text needs 8 and its
    // terminator.
    std::snprintf(buffer, 11, "%s", "图层12");
    text.ReleaseBuffer();
    EXPECT_EQ(text, "图层12");
    text.GetBufferSetLength(3);
    // The length was just cut to 3, one whole character, and asking for 100 does not stretch it
    // again.
    text.ReleaseBuffer(100);
    EXPECT_EQ(text, "图");
    text.GetBuffer(0);
    text.ReleaseBuffer(0);
    EXPECT_TRUE(text.IsEmpty());
}

TEST(CStringTest, ValueSemanticsOperatorsAndConversions)
{
    const CString layer("图层");
    EXPECT_EQ("[" + layer + ']', "[图层]");
    EXPECT_EQ('<' + layer + ">", "<图层>");
    CString joined = layer;
    joined += CString(',', 2);
    joined += "x";
    joined += 'y';
    EXPECT_EQ(joined, "图层,,xy");
    EXPECT_STREQ(static_cast<const char*>(layer), "图层");
    // Indexing yields a single byte, here the first of three; the cast makes the comparison hold
    // where char is signed.
    EXPECT_EQ(layer[0], static_cast<char>(0xE5));

    CString moved = std::move(joined);
    EXPECT_EQ(moved, "图层,,xy");

    EXPECT_EQ(CString::FromQString(layer.ToQString()), layer);
    EXPECT_EQ(layer.ToQString(), QString::fromUtf8("图层"));
    EXPECT_EQ(CString(nullptr), "");
    EXPECT_EQ(CString("abcdef", 3), "abc");

    const std::unordered_set<CString> names = {CString("a"), CString("图层"), CString("a")};
    EXPECT_EQ(names.size(), 2u);
    std::ostringstream out;
    out << layer;
    EXPECT_EQ(out.str(), "图层");
}

}  // namespace
