/*
 * Checks the conversions between UTF-8 and GBK in both directions, together with UTF-8 validation
 * and truncation to a byte limit. A conversion yields a testable result that is false for bad
 * input, and it can report the byte offset where the bad sequence starts. The tests share no state
 * and mostly walk small tables, but one sweeps the two-byte GBK range and another runs both
 * converters from several threads at once.
 */
#include "afx/core/Gbk.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using afx::GbkToUtf8;
using afx::Utf8ToGbk;

TEST(GbkTest, ChineseTextsRoundTrip)
{
    EXPECT_EQ(Utf8ToGbk("中文"), std::string("\xD6\xD0\xCE\xC4"));
    EXPECT_EQ(Utf8ToGbk("€"), std::string("\x80"));  // code page 936 single-byte euro sign
    const std::vector<std::string> texts = {
        "请先选择图层!", "创建点失败！", "经度:         纬度:", "Cell_ID 小区名", "",
        "\xEE\x80\x80",  // U+E000, the first user-defined character (AAA1)
    };
    for (const std::string& text : texts) {
        const auto gbk = Utf8ToGbk(text);
        // Tests whether there is a result, not its content: the empty string has to convert to a
        // present, empty text.
        ASSERT_TRUE(gbk) << text;
        EXPECT_EQ(GbkToUtf8(*gbk), text);
    }
}

TEST(GbkTest, EveryDecodableDoubleBytePairRoundTrips)
{
    int decodable = 0;
    // The sweep visits 126 lead bytes times 190 trail bytes, 23940 pairs, since 0x7F is not a GBK
    // trail byte.
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F)
                continue;
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            const auto utf8 = GbkToUtf8(pair);
            // Skipping is why the count is checked at the end: a decoder that refused every pair
            // would otherwise pass.
            if (!utf8)
                continue;
            ++decodable;
            // Two pairs that decoded to the same text would fail here, as that text can encode
            // back to only one of them.
            EXPECT_EQ(Utf8ToGbk(*utf8), pair) << std::hex << lead << trail;
        }
    }
    // 21886 assigned characters and 1894 user-defined ones.
    EXPECT_GE(decodable, 23000);
}

TEST(GbkTest, InvalidInputIsReportedWithItsOffset)
{
    struct Case {
        std::string input;
        std::size_t offset;
    };
    // The second literal is split because a hex escape swallows all hex digits after it, and c and
    // d are hex digits.
    const std::vector<Case> badGbk = {
        {"abc\xD6", 3},  // lone lead byte at the end
        {"ab\x81\x20"
         "cd",
         2},  // lead byte followed by a byte that cannot trail
        {"\xD6\xD0\xFF", 2},  // 0xFF is never a GBK byte
    };
    for (const Case& c : badGbk) {
        // 999 lies past the end of all inputs, so a failure that leaves the offset unwritten is
        // noticed.
        std::size_t offset = 999;
        EXPECT_FALSE(GbkToUtf8(c.input, &offset));
        EXPECT_EQ(offset, c.offset);
    }
    // Offsets count bytes and point at the start of the bad sequence: 图 takes three bytes, so the
    // sequence cut short after it is at 3.
    const std::vector<Case> badUtf8 = {
        {"ab\xC3(", 2},  // not UTF-8
        {"图\xE4\xB8", 3},  // cut short
        {"地图\xF0\x9F\x98\x80", 6},  // an emoji: GBK cannot hold it
        {"ok\xEA\xB0\x80", 2},  // Hangul syllable: not in GBK either
    };
    for (const Case& c : badUtf8) {
        std::size_t offset = 999;
        EXPECT_FALSE(Utf8ToGbk(c.input, &offset));
        EXPECT_EQ(offset, c.offset);
    }
}

TEST(GbkTest, Utf8Validation)
{
    struct Case {
        std::string text;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"经度 abc", true},          {"\xF0\x9F\x98\x80", true}, {"", true}, {"\xC0\x80", false},  // overlong NUL
        {"\xED\xA0\x80", false},  // surrogate
        {"\xF4\x90\x80\x80", false},  // above U+10FFFF
        {"\xE4\xB8", false},  // cut short
        {"\xB8\xAD", false},  // starts with continuation bytes
        {"\xD6\xD0\xCE\xC4", false},  // GBK bytes
    };
    for (const Case& c : cases)
        EXPECT_EQ(afx::IsValidUtf8(c.text), c.valid) << c.text;
}

TEST(GbkTest, TruncationEndsOnACharacterBoundary)
{
    struct Case {
        std::string text;
        std::size_t maxBytes;
        std::string expected;
    };
    // Each Chinese character here takes three bytes, so a limit of 4 keeps 经 and drops the whole
    // of 度.
    const std::vector<Case> utf8 = {
        {"经度ab", 2, ""}, {"经度ab", 4, "经"}, {"经度ab", 6, "经度"}, {"经度ab", 7, "经度a"}, {"经度ab", 50, "经度ab"},
    };
    for (const Case& c : utf8)
        EXPECT_EQ(afx::TruncateUtf8(c.text, c.maxBytes), c.expected) << c.maxBytes;

    // 0x81 0x40 is one character whose trail byte is '@'.
    const std::vector<Case> gbk = {
        {"\x81\x40@", 1, ""},          {"\x81\x40@", 2, "\x81\x40"},
        {"\x81\x40@", 3, "\x81\x40@"}, {"a\xD6\xD0\xCE\xC4", 4, "a\xD6\xD0"},
        {"a\xD6\xD0\xCE\xC4", 0, ""},
    };
    for (const Case& c : gbk)
        EXPECT_EQ(afx::TruncateGbk(c.text, c.maxBytes), c.expected) << c.maxBytes;
}

TEST(GbkTest, ConcurrentConversionsDoNotInterfere)
{
    const std::string text = "请先选择图层! 创建点失败！";
    const std::string gbk = *Utf8ToGbk(text);
    // One slot per thread, sized before the threads start, so the counters need no lock.
    std::vector<int> failures(4, 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < failures.size(); ++t) {
        // The index is captured by value because the loop goes on changing it while the thread
        // runs.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                if (Utf8ToGbk(text) != gbk || GbkToUtf8(gbk) != text)
                    ++failures[t];
            }
        });
    }
    // The counters may be read only after the joins.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

}  // namespace
