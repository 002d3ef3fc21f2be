// Texts of shapefiles read in the encoding their .cpg or language byte names, and the lossy GBK
// conversions: a byte or character that does not convert is replaced, and the rest still reads.
#include "molib/data/shapefile/TextCodec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";

TEST(TextCodecTest, AFilesOwnEncodingIsReadAndItsBadBytesReplacedOneByOne)
{
    const moLib::FileTextDecoder korean("ANSI 949", 0);
    EXPECT_EQ(korean.Encoding(), "CP949");
    struct Case {
        std::string raw;
        std::string utf8;
    };
    const Case cases[] = {
        {"A\xB0\xA1"
         "B",
         "A\xEA\xB0\x80"
         "B"},  // 가
        {"\xB0\xA1\xFF\xB0\xA1", std::string("\xEA\xB0\x80") + kReplacement + "\xEA\xB0\x80"},  // 0xFF is no byte of it
        {"ok\xB0", std::string("ok") + kReplacement},  // a lead byte cut off at the end
        {"plain", "plain"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(korean.ToUtf8(c.raw), c.utf8) << c.raw;

    // GBK by the language byte, UTF-8 by the .cpg; UTF-8 that is not UTF-8 is read as GBK.
    EXPECT_EQ(moLib::FileTextDecoder("", moLib::kGbkLanguageDriver).ToUtf8("\xD6\xD0\xCE\xC4"), "中文");
    const moLib::FileTextDecoder utf8("UTF-8", 0);
    EXPECT_EQ(utf8.ToUtf8("中文"), "中文");
    EXPECT_EQ(utf8.ToUtf8("\xD6\xD0"), "中");
    // A name iconv does not know reads as GBK.
    EXPECT_EQ(moLib::FileTextDecoder("NO-SUCH-CODE", 0).Encoding(), "GBK");
}

TEST(TextCodecTest, LossyGbkConversionsReplaceWhatDoesNotConvert)
{
    EXPECT_EQ(moLib::Utf8ToGbkLossy("地图\xF0\x9F\x98\x80x"), "\xB5\xD8\xCD\xBC?x");  // an emoji GBK cannot hold
    EXPECT_EQ(moLib::Utf8ToGbkLossy("ok\xEA\xB0\x80"), "ok?");
    EXPECT_EQ(moLib::GbkToUtf8Lossy("\xD6\xD0\xFF\xCE\xC4"), std::string("中") + kReplacement + "文");
    EXPECT_EQ(moLib::GbkToUtf8Lossy("abc\xD6"), std::string("abc") + kReplacement);
}

}  // namespace
